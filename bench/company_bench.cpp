// The company screens: a drag across the colour picker's square, each step
// repainting square and preview (target under 8 ms per step), and an
// 800 × 800 crop encoded as JPEG and put in the registration form (target
// under 30 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "provider/company_form_provider.h"
#include "utils/images/image_decoding.h"
#include "widgets/company/color_picker_area.h"

namespace {

void BM_PickerDragStep(benchmark::State& state) {
  zunaro::ColorPickerArea picker(QColor::fromRgba(0xFF003453));
  picker.resize(picker.sizeHint());
  picker.show();
  // Delivers what showing the picker has posted, before the sizes of square and preview are read
  // for the canvases.
  QApplication::sendPostedEvents();
  zunaro::ColorSaturationSquare* square = picker.square();
  QWidget* preview = picker.preview();
  QImage squareCanvas(square->size(), QImage::Format_ARGB32_Premultiplied);
  QImage previewCanvas(preview->size(), QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    // 7 and 300 share no factor, so all 300 positions come up before one repeats: 294 is followed
    // by 301 % 300 = 1.
    step = (step + 7) % 300;
    // Follows the diagonal from bottom left to top right; step 7 gives (7, 292).
    const QPointF at(step, 299 - step);
    // A move has no button of its own, hence NoButton; the held LeftButton is what makes it a
    // drag.
    QMouseEvent move(QEvent::MouseMove, at, square->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent returns once the square has handled the move, so both renders below draw the new
    // colour.
    QApplication::sendEvent(square, &move);
    square->render(&squareCanvas);
    preview->render(&previewCanvas);
  }
}
BENCHMARK(BM_PickerDragStep)->Unit(benchmark::kMillisecond);

// A photo-like crop: gradients and shapes, with a transparent border.
QByteArray cropOf800() {
  QImage image(800, 800, QImage::Format_ARGB32);
  // A new QImage starts with undefined pixels, so the border needs this fill to be transparent.
  image.fill(Qt::transparent);
  QPainter p(&image);
  QLinearGradient gradient(0, 0, 800, 800);
  gradient.setColorAt(0, QColor(0xC6, 0x28, 0x28));
  gradient.setColorAt(1, QColor(0x1E, 0x48, 0x7B));
  // Covers 40 to 760 on both axes, which leaves a border of 40 pixels.
  p.fillRect(QRect(40, 40, 720, 720), gradient);
  p.setBrush(QColor(0xFF, 0xD5, 0x4F));
  p.drawEllipse(QRect(200, 200, 400, 400));
  p.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// The crop and the other form values are prepared once; each pass converts the PNG bytes and
// replaces only the logo.
void BM_LogoJpegAndForm(benchmark::State& state) {
  const QByteArray crop = cropOf800();
  zunaro::CompanyFormProvider::FormValues values;
  values.name = QStringLiteral("Bistrô da Esquina");
  values.document = QStringLiteral("12345678000195");
  values.phoneCountryCode = QStringLiteral("BR");
  values.phoneDigits = QStringLiteral("41999998888");
  values.country = QStringLiteral("BR");
  values.primary = QColor::fromRgba(0xFF003453);
  values.secondary = Qt::black;
  values.tertiary = QColor::fromRgba(0xFFD9A21B);
  values.outline = QColor::fromRgba(0xFF229E74);
  for (auto _ : state) {
    const std::optional<QByteArray> jpeg = zunaro::ImageDecoding::toJpeg(crop);
    // A conversion without a result gives an empty logo, and the form is still built.
    values.logo = zunaro::ImageData{jpeg.value_or(QByteArray())};
    benchmark::DoNotOptimize(zunaro::CompanyFormProvider::buildForm(values));
  }
}
BENCHMARK(BM_LogoJpegAndForm)->Unit(benchmark::kMillisecond);

}  // namespace

// A platform already set in the environment is kept, and offscreen is used when it is unset or
// empty.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // QApplication and Initialize have each taken out the arguments they know, so whatever remains
  // is unknown and ends the run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
