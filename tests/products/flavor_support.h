#pragma once

// The flavour form's and flavour list's holders over the stand-in, with
// recording seams for the product picker and the form's sheet.
#include "products_support.h"

#include <optional>

#include "provider/product_variation_register_widget_provider.h"
#include "provider/product_variations_list_widget_provider.h"
#include "service/api/product_service.h"

namespace products_test {

class FlavorFixture : public StandinFixture {
 protected:
  zunaro::FlavorFormDeps formDeps() {
    zunaro::FlavorFormDeps made;
    made.api = api.get();
    made.feedback = &feedback;
    made.configuration = [this]() -> std::optional<zunaro::Configuration> {
      zunaro::Configuration config;
      config.useStock = useStock;
      return config;
    };
    made.replyErrors = [this](const zunaro::Json& reply) { replyErrors.push_back(reply); };
    made.openProductPicker = [this](std::function<bool(const zunaro::Product&)> onPick) {
      ++pickerOpened;
      this->onPick = std::move(onPick);
    };
    return made;
  }

  zunaro::FlavorListDeps listDeps() {
    zunaro::FlavorListDeps made;
    made.api = api.get();
    made.feedback = &feedback;
    made.replyErrors = [this](const zunaro::Json& reply) { replyErrors.push_back(reply); };
    made.openForm = [this](const std::optional<zunaro::ProductFlavor>& flavor,
                           std::function<void(const zunaro::ProductFlavor&)> onSaved) {
      formOpenedFor.push_back(flavor ? flavor->id : 0);
      this->onSaved = std::move(onSaved);
    };
    return made;
  }

  // The product in full, as the form hands it over.
  zunaro::Product fetched(qint64 id) {
    zunaro::ApiReply<zunaro::Product> reply =
        testing_support::drive(zunaro::ProductService::getById(*api, id));
    EXPECT_TRUE(reply.ok()) << reply.message().toStdString();
    return reply.ok() ? reply.value() : zunaro::Product{};
  }

  std::vector<QString> toastTexts() const {
    std::vector<QString> out;
    for (const auto& toast : feedback.toasts) out.push_back(toast.message);
    return out;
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

  bool useStock{false};
  std::function<bool(const zunaro::Product&)> onPick;
  std::function<void(const zunaro::ProductFlavor&)> onSaved;
  std::vector<qint64> formOpenedFor;
  int pickerOpened{0};
  std::vector<zunaro::Json> replyErrors;
};

}  // namespace products_test
