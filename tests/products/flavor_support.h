#pragma once

// The flavour form's and flavour list's holders over the stand-in, beside
// the product form's recording seams (the product picker's seam is shared).
#include "product_form_support.h"

#include <optional>

#include "provider/product_variation_register_widget_provider.h"
#include "provider/product_variations_list_widget_provider.h"

namespace products_test {

class FlavorFixture : public FormFixture {
 protected:
  zunaro::FlavorFormDeps formDeps() {
    zunaro::FlavorFormDeps made;
    const zunaro::ProductFormDeps product = deps();
    made.api = product.api;
    made.feedback = product.feedback;
    made.configuration = product.configuration;
    made.replyErrors = product.replyErrors;
    made.openProductPicker = product.openProductPicker;
    return made;
  }

  zunaro::FlavorListDeps listDeps() {
    zunaro::FlavorListDeps made;
    made.api = api.get();
    made.feedback = &feedback;
    made.replyErrors = [this](const zunaro::Json& reply) { replyErrors.push_back(reply); };
    made.openForm = [this](
                        const std::optional<zunaro::ProductFlavor>& flavor,
                        std::function<void(const std::optional<zunaro::ProductFlavor>&)> onSaved) {
      formOpenedFor.push_back(flavor ? flavor->id : 0);
      this->onSaved = std::move(onSaved);
    };
    return made;
  }

  // The requests that went to a flavour write, in order.
  QList<standin::StandinRequest> flavorWrites() const {
    QList<standin::StandinRequest> out;
    for (const standin::StandinRequest& r : server.requests()) {
      if (!r.path.startsWith(QLatin1String("products/flavors"))) continue;
      bool listing = false;  // POST products/flavors/{product id}
      r.path.section(u'/', -1).toLongLong(&listing);
      if (!(listing && r.method == "POST")) out.append(r);
    }
    return out;
  }

  std::function<void(const std::optional<zunaro::ProductFlavor>&)> onSaved;
  std::vector<qint64> formOpenedFor;
};

}  // namespace products_test
