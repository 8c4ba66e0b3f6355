#!/usr/bin/env bash
# class_files_check.py over a scratch app/: a class defined in two .cpp files
# fails unless it is listed, a listed class defined in one file fails too,
# and uses of another class's members (a constant, a call) are no definitions.
set -euo pipefail
script="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/app/ui" "$tree/app/state"
cat >"$tree/app/ui/card.cpp" <<'CPP'
namespace zunaro {
const QColor kRed = QColor::fromRgba(0xFFD32F2F);
Card::Card(QWidget* parent) : QWidget(parent) {}
QCoro::Task<std::pair<int, int>> Card::load(int page) {
  co_return Other::make(page);
}
}  // namespace zunaro
CPP
cat >"$tree/app/ui/card_painting.cpp" <<'CPP'
namespace zunaro {
void Card::paintEvent(QPaintEvent*) {}
Card::Part::Part() = default;
}  // namespace zunaro
CPP
cat >"$tree/app/state/holder.cpp" <<'CPP'
namespace zunaro {
const QColor kBlue = QColor::fromRgba(0xFF0000FF);
Holder::Holder() { Card::paint(); }
QString Holder::name() const { return QStringLiteral("x"); }
}  // namespace zunaro
CPP
failed=0
check() {
  local name="$1" want="$2" allowed="$3" expect="$4"
  printf '%b' "$allowed" >"$tree/allowed.txt"
  set +e
  out=$(python3 "$script" "$tree/app" "$tree/allowed.txt")
  rc=$?
  set -e
  if [ "$rc" != "$want" ] || ! grep -q -- "$expect" <<<"$out"; then
    echo "FAIL $name: exit $rc (want $want), output:"
    echo "$out"
    failed=1
  fi
}
check "a split class not listed" 1 "" "^Card is defined in 2 files: ui/card.cpp ui/card_painting.cpp"
check "a split class listed" 0 "# today\nCard  # two files\n" "1 listed"
check "a listed class in one file" 1 "Card\nHolder\n" "^Holder is defined in one file now"
if python3 "$script" "$tree/app" /dev/null | grep -q "QColor\|Other\|Card::Part"; then
  echo "FAIL uses taken for definitions"
  failed=1
fi
exit $failed
