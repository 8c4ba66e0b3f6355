#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "utils/debounce_timer.h"

namespace zunaro {

// The search of a list as the user types: each change starts the wait
// again; when the text stays the same for the list's wait (500 or 700 ms)
// the search runs once. An emptied text searches at once. The holder keeps
// the text and hands `search` its reset-and-load.
class SearchDebounce {
 public:
  SearchDebounce(int waitMs, std::function<void()> search,
                 std::unique_ptr<DebounceTimer> timer = {});
  SearchDebounce(const SearchDebounce&) = delete;
  SearchDebounce& operator=(const SearchDebounce&) = delete;

  // The text as typed, after the holder stored it.
  void textChanged(const QString& text);
  // Cancels a pending search; later changes search nothing.
  void dispose();

  int waitMs() const { return waitMs_; }

 private:
  int waitMs_;
  std::function<void()> search_;
  std::unique_ptr<DebounceTimer> timer_;
  bool disposed_{false};
};

}  // namespace zunaro
