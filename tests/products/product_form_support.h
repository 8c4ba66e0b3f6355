/*
 * Lets a test run the form's holder against the server while the fixture plays everything around
 * it. deps() hands the holder lambdas that read their answers from the fixture's fields and record
 * each call there; make() builds the holder with them. A test sets the answers before the action
 * that asks for them, then reads the records, with writes() showing what reached the server. The
 * lambdas capture the fixture, so the holder must not outlive it.
 */
#pragma once

// The product form's holder over the stand-in, with recording seams for its
// pickers, sheets and the dialog's closing.
#include "products_support.h"

#include <deque>
#include <optional>

#include "provider/product_register_page_provider.h"
#include "service/api/product_service.h"
#include "standin_fault.h"

namespace products_test {

class FormFixture : public StandinFixture {
 protected:
  // The holder goes before the base tears down, since its deps hold plain pointers to api and
  // feedback.
  void TearDown() override {
    holder.reset();
    StandinFixture::TearDown();
  }

  zunaro::ProductFormDeps deps() {
    zunaro::ProductFormDeps made;
    made.api = api.get();
    made.feedback = &feedback;
    // Evaluated at each call, so a test can change context or useStock after make(). No context
    // gives nullopt.
    made.configuration = [this]() -> std::optional<zunaro::Configuration> {
      if (!context) return std::nullopt;
      zunaro::Configuration config;
      config.useStock = useStock;
      return config;
    };
    made.replyErrors = [this](const zunaro::Json& reply) { replyErrors.push_back(reply); };
    made.pickPhoto = [this]() -> QCoro::Task<std::optional<zunaro::ImageData>> {
      std::optional<zunaro::ImageData> answer;
      // Answers are used up in order. An empty queue gives nullopt, the same as a cancelled crop.
      if (!photoAnswers.empty()) {
        answer = photoAnswers.front();
        photoAnswers.pop_front();
      }
      co_return answer;
    };
    made.pickCategory = [this]() -> QCoro::Task<std::optional<zunaro::Category>> {
      co_return categoryAnswer;
    };
    made.openProductPicker = [this](std::function<bool(const zunaro::Product&)> onPick) {
      ++pickerOpened;
      // The parameter hides the member of the same name, hence this->.
      this->onPick = std::move(onPick);
    };
    made.addStock = [this](const zunaro::Product& product,
                           std::function<bool(const zunaro::StockMovimentation&)> onSaved) {
      stockSheetFor.push_back(product.id);
      this->onMovement = std::move(onSaved);
    };
    made.close = [this] { ++closes; };
    made.reloadList = [this] { ++reloads; };
    return made;
  }

  // Replaces the previous holder, so earlier references to it dangle. The records are kept, and a
  // test that loops must clear them itself.
  zunaro::ProductRegisterPageProvider& make(std::optional<zunaro::Product> product = std::nullopt) {
    holder = std::make_unique<zunaro::ProductRegisterPageProvider>(
        deps(), [this](const zunaro::Product& saved) { handed.push_back(saved); },
        std::move(product));
    return *holder;
  }

  // The product in full, as the list hands a row over after reading it.
  zunaro::Product fetched(qint64 id) {
    zunaro::ApiReply<zunaro::Product> reply =
        testing_support::drive(zunaro::ProductService::getById(*api, id));
    EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
    // A failed read has already been reported, and an empty product avoids asking the reply for a
    // value.
    return reply.ok() ? reply.value() : zunaro::Product{};
  }

  static zunaro::Category category(qint64 id, const char* name) {
    zunaro::Category made;
    made.id = id;
    made.name = QString::fromUtf8(name);
    return made;
  }
  static zunaro::ProductOptionGroup group(qint64 id) {
    zunaro::ProductOptionGroup made;
    made.id = id;
    made.name = QStringLiteral("Grupo %1").arg(id);
    return made;
  }

  std::vector<QString> toastTexts() const {
    std::vector<QString> out;
    for (const auto& toast : feedback.toasts) out.push_back(toast.message);
    return out;
  }

  // The requests that went to a product write, in order.
  QList<standin::StandinRequest> writes() const {
    QList<standin::StandinRequest> out;
    for (const standin::StandinRequest& r : server.requests()) {
      // The list path is left out by name, so it does not count as a write whatever its method.
      if (r.method != "GET" && r.path != QLatin1String("products/list")) out.append(r);
    }
    return out;
  }

  bool context{true};
  bool useStock{false};
  std::deque<std::optional<zunaro::ImageData>> photoAnswers;
  std::optional<zunaro::Category> categoryAnswer;
  // Empty until the holder has opened the picker. Calling it earlier would throw
  // std::bad_function_call.
  std::function<bool(const zunaro::Product&)> onPick;
  std::function<bool(const zunaro::StockMovimentation&)> onMovement;
  std::vector<qint64> stockSheetFor;
  int pickerOpened{0};
  int closes{0};
  int reloads{0};
  std::vector<zunaro::Json> replyErrors;
  std::vector<zunaro::Product> handed;
  std::unique_ptr<zunaro::ProductRegisterPageProvider> holder;
};

}  // namespace products_test
