/*
 * Derives the form's visibility flags from a few inputs and keeps no state between calls. The
 * overload that takes the form only gathers its current values and passes them to the one holding
 * the rules.
 */
#include "provider/product_form_sections.h"

#include "provider/product_register_page_provider.h"

namespace zunaro {

ProductFormSections ProductFormSections::of(const Inputs& in) {
  ProductFormSections made;
  const bool halfAndHalf = in.type == ProductTypeEnum::halfAndHalf;
  const bool combo = in.type == ProductTypeEnum::combo;
  made.variationsTab = halfAndHalf;
  made.comboEditor = combo;
  made.halfAndHalfFrame = halfAndHalf;
  // With no valuation chosen both comparisons are false, so a half-and-half product then shows no
  // value of its own.
  made.ownValue = !halfAndHalf || in.valuation == HalfAndHalfValuation::productPrice ||
                  in.valuation == HalfAndHalfValuation::sumWithProduct;
  made.stockField = in.useStock && !combo;
  // The stock is typed only before the product has an id; afterwards it changes through the move
  // button, given the right.
  made.stockEditable = made.stockField && !in.hasId;
  made.stockMoveButton = made.stockField && in.hasId && in.canMoveStock;
  made.stockCard = made.stockField;
  made.stockByMainSwitch = made.stockCard && in.considersStock && halfAndHalf;
  return made;
}

ProductFormSections ProductFormSections::of(const ProductRegisterPageProvider& form,
                                            bool canMoveStock) {
  Inputs in;
  in.type = form.productType();
  in.valuation = form.valuation();
  in.useStock = form.stockControlOn();
  in.hasId = form.hasId();
  in.canMoveStock = canMoveStock;
  in.considersStock = form.considersStock();
  return of(in);
}

}  // namespace zunaro
