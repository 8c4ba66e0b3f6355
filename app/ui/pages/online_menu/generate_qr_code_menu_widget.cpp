/*
 * Shows a poster with the QR code of a link under a fixed bar, and turns that poster into PNG
 * bytes. The constructor encodes the link once into a module grid, which is then only repainted,
 * and stacks logo, texts and code on a painted background of fixed height. Saving goes through the
 * provider with a name from savedName(); the picture itself comes from the pair of functions made
 * by captureOf(), which hold their widget weakly and may outlive it. Closing is only signalled, so
 * the owner decides what happens to the widget.
 */
#include "pages/online_menu/generate_qr_code_menu_widget.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <qrencode.h>

#include <memory>

#include "singleton/alerts.h"
#include "translations/translations.h"
#include "utils/fire_and_forget.h"
#include "widgets/kit/asset_picture.h"
#include "widgets/kit/kit_icon_button.h"
#include "widgets/kit/kit_painting.h"
#include "widgets/kit/toolbar_modal.h"
#include "widgets/kit/list_photos.h"

namespace zunaro {
namespace {

constexpr int kPosterHeight = 950;
// The code is drawn inside the margins, which leaves 210 - 2 * 10 = 190 pixels for the modules.
constexpr int kQrSide = 210;
constexpr int kQrMargin = 10;
constexpr int kLogoSide = 90;
constexpr int kMobileSide = 60;
constexpr int kMobileMargin = 30;

// The QR code of a text: dark square modules, automatic version, level L,
// on a light rounded square with a quiet margin.
class QrCodeView : public QWidget {
 public:
  // Encodes once and keeps just the dark bits, so painting needs nothing from the library.
  QrCodeView(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qrCode"));
    setFixedSize(kQrSide, kQrSide);
    // Held in a variable because the encoder gets a bare pointer into these bytes.
    const QByteArray utf8 = text.toUtf8();
    // The library allocates the result, so QRcode_free has to release it. Version 0 lets the
    // library pick the smallest size that fits, and the last argument keeps upper and lower case
    // apart, which matters in a link.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), &QRcode_free);
    // Encoding gives null for an empty text or one too long for a QR code; width_ then stays 0 and
    // the view shows a blank white tile.
    if (code) {
      width_ = code->width;
      modules_.resize(width_ * width_);
      // The lowest bit of each byte tells whether the module is dark; the others describe its role
      // in the symbol and are dropped.
      for (int i = 0; i < width_ * width_; ++i) modules_[i] = (code->data[i] & 1) != 0;
    }
  }
  int modulesPerSide() const { return width_; }
  // Modules are stored row by row: in a code 25 wide, x 3 and y 2 is index 53. An index outside
  // the list reads as light.
  bool dark(int x, int y) const { return modules_.value(y * width_ + x); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 14, 14);
    // Leaves the blank tile, and keeps the next line from dividing by zero.
    if (width_ <= 0) return;
    // Usually a fraction: 25 modules in 190 pixels are 7.6 pixels each.
    const double side = (kQrSide - 2.0 * kQrMargin) / width_;
    painter.setBrush(Qt::black);
    // With smoothing on, squares with fractional edges would show pale seams between neighbouring
    // dark modules.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 0; y < width_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (dark(x, y)) {
          painter.drawRect(QRectF(kQrMargin + x * side, kQrMargin + y * side, side, side));
        }
      }
    }
  }

 private:
  int width_{0};
  QVector<bool> modules_;
};

// The poster's background: the primary colour with the black wave below an
// edge rising from 40 % of the height on the left to 29 % on the right.
class Poster : public QWidget {
 public:
  Poster(QColor primary, QWidget* parent) : QWidget(parent), primary_(std::move(primary)) {
    setObjectName(QStringLiteral("poster"));
    setFixedHeight(kPosterHeight);
    // The mobile-app illustration at the bottom right, over the wave.
    mobile_ = new AssetTarvixMobile(kMobileSide, this);
    mobile_->setObjectName(QStringLiteral("mobileApp"));
    mobile_->setFixedSize(kMobileSide, kMobileSide);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Measured from the bottom right corner: on a poster 400 wide and 950 high it lands at (310,
    // 860).
    mobile_->move(width() - kMobileSide - kMobileMargin, height() - kMobileSide - kMobileMargin);
    // The logo, labels and code become children of the poster later and would otherwise lie above
    // the illustration.
    mobile_->raise();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), primary_);
    const double w = width();
    const double h = height();
    // The first point of each quadTo only pulls the curve; the second is where it arrives. At a
    // height of 950 the edge runs from 380 on the left through 332.5 in the middle to 275.5 on the
    // right.
    QPainterPath wave;
    wave.moveTo(0, 0.4 * h);
    wave.quadTo(0.25 * w, 0.45 * h, 0.5 * w, 0.35 * h);
    wave.quadTo(0.65 * w, 0.3 * h, w, 0.29 * h);
    wave.lineTo(w, h);
    wave.lineTo(0, h);
    wave.closeSubpath();
    painter.fillPath(wave, Qt::black);
  }

 private:
  QColor primary_;
  QWidget* mobile_{};
};

// Asks for the whole poster's height, so the dialog gives it what the
// window has and the rest scrolls; a plain scroll area asks for a fixed few
// lines. The width stays a scroll area's usual one.
class PosterScroll : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  // Falls back to the usual hint while there is no content yet.
  QSize sizeHint() const override {
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    return {QScrollArea::sizeHint().width(), content->sizeHint().height() + 2 * frameWidth()};
  }
};

// The default is plain text, so markup in a company or table name is shown literally instead of
// being interpreted.
QLabel* centred(const QString& name, const QString& text, const QString& style, QWidget* parent,
                Qt::TextFormat format = Qt::PlainText) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(format);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

// Both functions hold the widget through a QPointer, so calling them after its deletion is
// allowed: ready answers false and png returns no bytes.
GenerateQrCodeMenuWidgetProvider::Capture GenerateQrCodeMenuWidget::captureOf(QWidget* widget) {
  QPointer<QWidget> target(widget);
  GenerateQrCodeMenuWidgetProvider::Capture capture;
  capture.ready = [target] {
    return target && target->isVisible() && target->width() > 0 && target->height() > 0 &&
           target->window() && target->window()->isVisible();
  };
  capture.png = [target](std::optional<double> wanted) -> QByteArray {
    if (!target) return {};
    // Applies the styles even if the widget has not been shown yet, so the picture has the right
    // fonts and colours.
    target->ensurePolished();
    // A requested ratio wins, then that of the window's native handle, then the widget's own when
    // there is no handle yet.
    const double ratio = wanted ? *wanted
                         : target->window() && target->window()->windowHandle()
                             ? target->window()->windowHandle()->devicePixelRatio()
                             : target->devicePixelRatioF();
    // The pixmap is sized in device pixels: a widget of 400 x 950 at ratio 2 gives 800 x 1900. The
    // ratio set on it below lets the widget still draw in its own units.
    QPixmap image(target->size() * ratio);
    // A widget without a size gives a null pixmap, which can't be painted on.
    if (image.isNull()) return {};
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // Draws the widget and its children at full size, including what a scroll area currently
    // hides.
    target->render(&image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  };
  return capture;
}

QString GenerateQrCodeMenuWidget::savedName(const Options& options) {
  // Each table's poster gets its own file, so saving several in one folder
  // keeps them apart.
  const QString table = options.tableName ? options.tableName->simplified() : QString();
  // No table, or one whose name is only blanks, leaves the slug as it is.
  if (table.isEmpty()) return options.slug;
  const QString slug = options.slug.trimmed();
  // A slug "cafe" and a table "  Mesa  5 " give "cafe-Mesa 5"; with a blank slug the result is
  // "Mesa 5".
  return slug.isEmpty() ? table : slug + QLatin1Char('-') + table;
}

GenerateQrCodeMenuWidget::GenerateQrCodeMenuWidget(Options options,
                                                   GenerateQrCodeMenuWidgetProvider* provider,
                                                   QWidget* parent)
    : QWidget(parent), options_(std::move(options)), provider_(provider) {
  setObjectName(QStringLiteral("generateQrCodeMenuWidget"));

  const QColor dark = QColor::fromRgba(0xFF232323);
  auto iconButton = [&](const char* name, QIcon icon, KitIcon symbol, const QString& tooltip,
                        std::function<void()> pressed) {
    KitIconButton::Options o;
    o.icon = std::move(icon);
    o.symbol = symbol;
    o.color = dark;
    o.tooltip = tooltip;
    o.onPressed = std::move(pressed);
    auto* button = new KitIconButton(std::move(o));
    button->setObjectName(QString::fromLatin1(name));
    return button;
  };
  ToolbarModalOptions bar;
  bar.title = Translations::tr("cardapio_digital");
  // Link and launcher are copied for the view button, so its action doesn't depend on options_.
  const QString link = options_.link;
  UrlLauncherPlugin* launcher = options_.launcher;
  bar.actions = {
      iconButton("viewLink", KitPainting::icon(QStringLiteral("open_in_new")), KitIcon::None,
                 Translations::tr("visualizar"),
                 [link, launcher] { Alerts::openExternalLink(launcher, QUrl(link)); }),
      iconButton("saveCard", KitPainting::icon(QStringLiteral("download")), KitIcon::None,
                 Translations::tr("salvar"),
                 [this] {
                   // provider_ becomes null when the holder is destroyed, and the button then does
                   // nothing.
                   if (provider_) fireAndForget(provider_->saveWidgetAsPng(savedName(options_)));
                 }),
      iconButton("closeCard", QIcon(), KitIcon::Close, Translations::tr("fechar"),
                 [this] { Q_EMIT closeRequested(); }),
  };
  // The bar stays put (save and close always at hand) while the poster
  // scrolls under it in a short window.
  QVBoxLayout* outer = toolbarModalColumn(this, std::move(bar));
  auto* scroll = new PosterScroll(this);
  scroll->setObjectName(QStringLiteral("posterScroll"));
  // The poster follows the width of the viewport, while its fixed height is what makes it scroll.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll, 1);

  auto* poster = new Poster(options_.primary, scroll);
  scroll->setWidget(poster);
  // Kept as a plain QWidget because the Poster type exists only in this source file;
  // posterCapture() needs no more.
  poster_ = poster;

  auto* content = new QVBoxLayout(poster);
  content->setContentsMargins(20, 0, 20, 0);
  content->setSpacing(0);
  auto* upper = new QVBoxLayout();
  upper->setSpacing(0);
  upper->addSpacing(120);
  ListPhotos::Options logo;
  logo.url = options_.logoUrl;
  logo.size = kLogoSide;
  logo.disablePreview = true;
  auto* photo = new ListPhotos(std::move(logo), poster);
  photo->setObjectName(QStringLiteral("companyLogo"));
  upper->addWidget(photo, 0, Qt::AlignHCenter);
  const QString surface = QStringLiteral("color: white;");
  upper->addWidget(centred(QStringLiteral("companyName"), options_.companyName,
                           surface + QStringLiteral("font-size: 20px;"), poster));
  upper->addSpacing(30);
  // Decided by whether the option is set, not by its text: an empty but present name still gives
  // the table layout.
  if (options_.tableName) {
    const QString light = QStringLiteral("color: #E0E0E0;");
    upper->addWidget(centred(QStringLiteral("tableName"), *options_.tableName,
                             light + QStringLiteral("font-size: 33px;"), poster));
    upper->addWidget(centred(QStringLiteral("orderBySmartphone"),
                             Translations::tr("peca_pelo_seu_smartphone"),
                             light + QStringLiteral("font-size: 18px;"), poster));
  } else {
    upper->addWidget(centred(QStringLiteral("menuTitle"), Translations::tr("cardapio_digital"),
                             surface + QStringLiteral("font-size: 27px; font-weight: bold;"),
                             poster));
  }
  upper->addStretch();
  // The two halves share the height 8 to 9, about 447 and 503 of 950 as long as neither needs more
  // for its contents.
  content->addLayout(upper, 8);

  auto* lower = new QVBoxLayout();
  lower->setSpacing(0);
  // Encodes the same link that the view button opens.
  lower->addWidget(new QrCodeView(options_.link, poster), 0, Qt::AlignHCenter);
  lower->addSpacing(20);
  // Our own translated texts with bold parts.
  const QString instruction =
      Translations::tr("aponte_a_camera_do_seu").toHtmlEscaped() + QStringLiteral(" <b>") +
      Translations::tr("smartphone").toHtmlEscaped() + QStringLiteral("</b><br>") +
      Translations::tr("para_ter_acesso_ao_nosso").toHtmlEscaped() +
      QStringLiteral("<br><b style=\"font-size: 21.6px;\">") +
      Translations::tr("cardapio").toHtmlEscaped() + QStringLiteral("</b>");
  // Rich text is needed for the bold parts. Each translation was escaped beforehand, so the only
  // tags that count are those written here.
  lower->addWidget(centred(QStringLiteral("instruction"), instruction,
                           surface + QStringLiteral("font-size: 19.2px; font-weight: 300;"), poster,
                           Qt::RichText));
  lower->addStretch();
  content->addLayout(lower, 9);
}

}  // namespace zunaro
