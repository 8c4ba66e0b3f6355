#pragma once

// The product list, its cards, filters and selector over the stand-in: a
// signed-in REST client, the preferences where the sort order is kept, a
// Portuguese table and the form opener's record.
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

#include "products_support.h"
#include "provider/products_list_screen_provider.h"
#include "singleton/configurations_singleton.h"
#include "translations/localization_scope.h"
#include "translations/translations.h"

namespace products_test {

// A stored row as the client's JSON.
inline zunaro::Json QJsonDocumentJson(const QJsonObject& object) {
  return *zunaro::parseJson(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// One opening of the product form, as the list asked for it.
struct OpenedForm {
  std::optional<zunaro::Product> product;
  std::function<void(const zunaro::Product&)> onSaved;
  std::function<void()> reloadList;
};

class ProductsListFixture : public StandinFixture {
 protected:
  void SetUp() override {
    StandinFixture::SetUp();
    portuguese.setLocale({QStringLiteral("pt"), QStringLiteral("BR")});
    portuguese.setContextProbe([] { return true; });
    zunaro::Translations::setLocalization(&portuguese);
    // The sort order is kept in a store of its own, as on the machine.
    configurations = std::make_unique<zunaro::ConfigurationsSingleton>([this] {
      zunaro::PreferencesStore::Options options;
      options.filePath = dir.filePath(QStringLiteral("list_prefs.json"));
      return std::make_unique<zunaro::PreferencesStore>(options);
    });
  }
  void TearDown() override {
    zunaro::Translations::setLocalization(nullptr);
    StandinFixture::TearDown();
  }

  // Where the list reads its sort order.
  zunaro::PreferencesStore& prefs() { return configurations->store(); }

  // The list's collaborators as the owner has them.
  zunaro::ProductsListDeps deps() {
    zunaro::ProductsListDeps out;
    out.api = api.get();
    out.feedback = &feedback;
    out.configurations = configurations.get();
    out.can = [](const QString&) { return true; };
    return out;
  }

  static std::function<void(std::optional<zunaro::Product>,
                            std::function<void(const zunaro::Product&)>, std::function<void()>)>
  recordForms(std::vector<OpenedForm>& forms) {
    return [&forms](std::optional<zunaro::Product> product,
                    std::function<void(const zunaro::Product&)> onSaved,
                    std::function<void()> reloadList) {
      forms.push_back({std::move(product), std::move(onSaved), std::move(reloadList)});
    };
  }

  zunaro::LocalizationScope portuguese;
  std::unique_ptr<zunaro::ConfigurationsSingleton> configurations;
};

}  // namespace products_test
