#!/usr/bin/env bash
# class_files_check.py over a scratch app/: a class defined in two .cpp files
# fails, one defined in one file passes, and uses of another class's members
# (a constant, a call) are no definitions.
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
set +e
out=$(python3 "$script" "$tree/app")
rc=$?
set -e
if [ "$rc" != 1 ] || ! grep -q "^Card is defined in 2 files: ui/card.cpp ui/card_painting.cpp" <<<"$out"; then
  echo "FAIL a split class: exit $rc (want 1), output:"
  echo "$out"
  failed=1
fi
if grep -q "QColor\|Other\|Card::Part\|Holder" <<<"$out"; then
  echo "FAIL uses taken for definitions, or a class in one file refused:"
  echo "$out"
  failed=1
fi
cat "$tree/app/ui/card_painting.cpp" >>"$tree/app/ui/card.cpp"
rm "$tree/app/ui/card_painting.cpp"
if ! python3 "$script" "$tree/app" | grep -q "every class is defined in one .cpp"; then
  echo "FAIL every class in one file"
  failed=1
fi
exit $failed
