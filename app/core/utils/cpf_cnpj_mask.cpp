#include "utils/cpf_cnpj_mask.h"

namespace zunaro {
namespace {

// Picks the pattern by the digits of the edit before formatting it, so the
// switch happens within the same keystroke and the caret keeps its digit.
class SwitchingFormatter : public InputFormatter {
 public:
  explicit SwitchingFormatter(std::shared_ptr<PatternMaskFormatter> mask)
      : mask_(std::move(mask)) {}

  TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                 const TextEditValue& newValue) override {
    const int digits = static_cast<int>(PatternMaskFormatter::digitsOf(newValue.text).size());
    const QString& wanted = digits < 12 ? CpfCnpjMask::cpfPattern : CpfCnpjMask::cnpjPattern;
    const QString previous = mask_->pattern();
    if (previous != wanted) mask_->updateMask(wanted);
    const TextEditValue result = mask_->formatEditUpdate(oldValue, newValue);
    // A refused edit keeps the form the field shows.
    if (result == oldValue && newValue.text != oldValue.text) mask_->updateMask(previous);
    return result;
  }

 private:
  std::shared_ptr<PatternMaskFormatter> mask_;
};

}  // namespace

CpfCnpjMask::CpfCnpjMask()
    : formatter_(std::make_shared<PatternMaskFormatter>(cpfPattern)),
      switching_(std::make_shared<SwitchingFormatter>(formatter_)) {}

}  // namespace zunaro
