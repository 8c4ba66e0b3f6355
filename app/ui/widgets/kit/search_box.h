#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "provider/search_box_provider.h"

namespace zunaro {

class ButtonApp;
class InputApp;

// The search row above a list: the field, an optional red clear button and an
// optional search button. It reads and changes its SearchBoxProvider (owned by
// the screen) and redraws when the provider changes. Enter in the field
// searches as the search button does.
class SearchBox : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString hint{};
    bool hideSearchButton{false};
    // The field's text after each change, and the empty text after a clear
    // when no onClear is given.
    std::function<void(const QString&)> onChanged{};
    // The empty text after a clear; when given, the clear control is a red
    // button beside the field instead of the cross inside it.
    std::function<void(const QString&)> onClear{};
  };

  SearchBox(SearchBoxProvider* provider, Options options, QWidget* parent = nullptr);

  InputApp* input() const { return input_; }
  // Null while hidden.
  ButtonApp* clearButton() const { return clearButton_; }
  ButtonApp* searchButton() const { return searchButton_; }

 private:
  void refresh();
  void clear();

  QPointer<SearchBoxProvider> provider_;
  Options options_;
  InputApp* input_{};
  ButtonApp* clearButton_{};
  ButtonApp* searchButton_{};
};

// A search box without a search button that hands each change of its text
// (and the empty text after a clear) to `onChanged`; its provider is a
// child of `owner`.
SearchBox* typingSearchBox(const QString& hint, std::function<void(const QString&)> onChanged,
                           QObject* owner, QWidget* parent = nullptr);

}  // namespace zunaro
