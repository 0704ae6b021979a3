// The plot and its numbers out of the window: the plot area's menu and
// shortcuts, images and documents read back by real parsers, the table of
// values, the coordinates under the pointer, saving and printing.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "Bits.h"
#include "QtWindowFixture.h"
#include "model/reading/ValueTable.h"
#include "toolkit/FileDialog.h"
#include "toolkit/qt/FailureMessageBox.h"
#include "toolkit/qt/Printing.h"
#include "ui/PlotExport.h"
#include "ui/SaveFormats.h"

namespace {

using testing_bits::SameBits;

// The reference client area of 827 x 645.
class Export : public WindowTest {
 protected:
  // The pixel numbers in the tests below, such as the frame at 158, 128 and its 666 x 509 size,
  // hold only for this client area, so it is set before each test starts.
  void SetUp() override {
    WindowTest::SetUp();
    UseReferenceClientArea();
  }
  void TearDown() override {
    // The choosers are installed through free functions and outlive a test, while their lambdas
    // may hold `this` or a reference to a test's local. They are taken out before the fixture
    // goes. The tests that drive Qt's own file dialog also count on no chooser being left over.
    toolkit::SetSaveFileChooser(nullptr);
    toolkit::SetReplaceConfirmer(nullptr);
    toolkit::SetPrinterSetup(nullptr);
    WindowTest::TearDown();
  }

  // The question before replacing a file is answered `answer`; each one
  // asked is kept in `asked` as "caption|path".
  void AnswerReplace(bool answer) {
    // The lambda keeps `this`, so it may run only while the fixture lives; TearDown removes it. A
    // second call to AnswerReplace changes the answer but leaves `asked` as it is, so the
    // questions add up over a test.
    toolkit::SetReplaceConfirmer([this, answer](const std::string& caption, const std::string& path) {
      asked.push_back(caption + "|" + path);
      return answer;
    });
  }
  std::vector<std::string> asked;

  // The window's pixels where the plot's frame lies.
  QImage Screen() const {
    const canvas::PixelRect area = ui::PlotArea(form->Model().Plot());
    return toolkit::WindowOf(*form)
        ->grab(QRect(area.Left, area.Top, area.Width(), area.Height()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  QImage Png() const {
    const std::string png = ui::PlotImage(form->Model().Plot(), image::ImageFormat::Png);
    return QImage::fromData(QByteArray::fromStdString(png), "png").convertToFormat(QImage::Format_RGB32);
  }

  // Runs `command`, whose file dialog (Qt's own, modal) `answer` handles
  // as soon as it is up; returns when the dialog has been answered.
  void WithFileDialog(model::Command command, const std::function<void(QFileDialog& dialog)>& answer) {
    QTimer looking;
    QObject::connect(&looking, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      looking.stop();
      answer(*dialog);
    });
    looking.start(10);
    form->Run(command);
  }

  // Saves answer the file dialog with `path` and the filter `filter`.
  void ChooseFile(const std::string& path, int filter = 0) {
    // Path and filter are captured by value, since the chooser is called long after this function
    // has returned. It stays in force for later saves until it is replaced or TearDown clears it.
    toolkit::SetSaveFileChooser([=](const toolkit::SaveRequest&) { return toolkit::FileChoice{path, filter}; });
  }

  static std::string Read(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison with the expected contents.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // `pdfinfo`'s line "Pages: n" for a PDF file.
  static int PdfPages(const QString& path) {
    // The result is -1 when the tool cannot be started, takes over ten seconds or prints no such
    // line. For "Pages:          1" the six characters of the label are cut off and the rest is
    // trimmed to "1".
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(10000)) return -1;
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split('\n'))
      if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
  }
};

// ---- images: what the plot area shows ----

TEST_F(Export, PngIsThePlotBoxPixelForPixel) {
  form->Run(model::Command::Draw);
  const QImage png = Png();
  EXPECT_EQ(png.size(), QSize(666, 509));
  EXPECT_EQ(png, Screen());
}

// The columns of row `y` whose pixel is `colour`, as runs "first+count".
std::vector<std::string> Runs(const QImage& image, int y, QRgb colour) {
  // A row with the colour in columns 3, 4 and 9 gives "3+2" and "9+1". A row without it gives an
  // empty list.
  std::vector<std::string> runs;
  for (int x = 0; x < image.width(); ++x) {
    // The alpha bits are forced to opaque so that the pixel can be compared with a qRgb value,
    // whose alpha is 255.
    if ((image.pixel(x, y) | 0xFF000000u) != colour) continue;
    int end = x;
    while (end < image.width() && (image.pixel(end, y) | 0xFF000000u) == colour) ++end;
    runs.push_back(std::to_string(x) + "+" + std::to_string(end - x));
    // The loop's own increment then steps over column `end`, which is already known to be of
    // another colour or past the edge.
    x = end;
  }
  return runs;
}

// For a screen of twice the pixels: twice the size, every line two device
// pixels wide where it was one, the ratio recorded as 192 dots per inch.
TEST_F(Export, PngForAScreenOfTwiceThePixels) {
  form->Run(model::Command::Draw);
  const QImage png =
      QImage::fromData(QByteArray::fromStdString(ui::PlotImage(form->Model().Plot(), image::ImageFormat::Png, 2)),
                       "png")
          .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(png.size(), QSize(1332, 1018));
  EXPECT_EQ(png.dotsPerMeterX(), 7559) << "192 dots per inch";
  const QImage screen = Screen();
  const auto purple = qRgb(128, 0, 128), red = qRgb(255, 0, 0);
  // Row 300 of the client: the frame's sides, the vertical axis.
  const int y = 300 - 128;
  ASSERT_EQ(Runs(screen, y, red).size(), 1u);
  const int axis = std::stoi(Runs(screen, y, red)[0]);
  EXPECT_EQ(Runs(png, 2 * y, red), std::vector<std::string>{std::to_string(2 * axis) + "+2"});
  EXPECT_EQ(Runs(png, 2 * y, purple), (std::vector<std::string>{"0+2", "1330+2"}));
  EXPECT_EQ(Runs(png, 2 * y + 1, purple), Runs(png, 2 * y, purple)) << "each row of a pixel alike";
}

// On a screen of twice the pixels (ctest runs this at QT_SCALE_FACTOR=2 as
// window_scaled_twice): the plot's lines are two device pixels wide on the
// window, and "Copia grafico" gives the window's device pixels.
TEST_F(Export, OnAScreenOfTwiceThePixelsLinesAreTwoPixelsWide) {
  if (form->DevicePixelRatio() != 2) GTEST_SKIP() << "runs on a screen of twice the pixels (QT_SCALE_FACTOR=2)";
  form->Run(model::Command::Draw);
  const canvas::PixelRect area = ui::PlotArea(form->Model().Plot());
  const QImage shown = toolkit::WindowOf(*form)
                           ->grab(QRect(area.Left, area.Top, area.Width(), area.Height()))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(1332, 1018));
  const auto purple = qRgb(128, 0, 128), red = qRgb(255, 0, 0);
  const int y = 2 * (300 - 128);
  ASSERT_EQ(Runs(shown, y, red).size(), 1u);
  EXPECT_EQ(Runs(shown, y, red)[0].substr(Runs(shown, y, red)[0].find('+')), "+2") << "the vertical axis";
  EXPECT_EQ(Runs(shown, y, purple), (std::vector<std::string>{"0+2", "1330+2"})) << "the frame's sides";
  form->Run(model::Command::CopyPlot);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data && data->hasFormat(QStringLiteral("image/png")));
  EXPECT_EQ(QImage::fromData(data->data(QStringLiteral("image/png")), "png").convertToFormat(QImage::Format_RGB32),
            shown);
}

TEST_F(Export, APlotCutShortIsExportedAsItStands) {
  SetText(form->EditOf(model::Box::A), "1");
  SetText(form->EditOf(model::Box::B), "1");
  SetText(form->EditOf(model::Box::Choice), "4");
  form->Run(model::Command::Draw);
  ASSERT_EQ(reports, std::vector<std::string>{"Invalid floating point operation."});
  EXPECT_TRUE(form->Model().Plot().Plotted());
  EXPECT_FALSE(form->Model().Plot().HasValues());
  EXPECT_EQ(Png(), Screen());
}

TEST_F(Export, SvgHoldsTheFrameTheAxesAndThePolyline) {
  form->Run(model::Command::Draw);
  QXmlStreamReader svg(QByteArray::fromStdString(ui::PlotImage(form->Model().Plot(), image::ImageFormat::Svg)));
  // The presentation attributes as SVG applies them: each element's own,
  // else its nearest ancestor's.
  std::vector<std::map<QString, QString>> inherited{{}};
  const auto style = [&](const char* name) { return inherited.back()[QLatin1String(name)]; };
  bool frame = false;
  int redLines = 0;
  QString curve;
  while (!svg.atEnd()) {
    const QXmlStreamReader::TokenType token = svg.readNext();
    if (token == QXmlStreamReader::EndElement) inherited.pop_back();
    if (token != QXmlStreamReader::StartElement) continue;
    inherited.push_back(inherited.back());
    for (const QXmlStreamAttribute& attribute : svg.attributes())
      inherited.back()[attribute.name().toString()] = attribute.value().toString();
    if (svg.name() == QLatin1String("rect")) {
      frame = style("stroke") == "#800080" && style("fill") == "#ffffff" && style("x") == QLatin1String("158") &&
              style("y") == QLatin1String("128");
    } else if (svg.name() == QLatin1String("polyline")) {
      if (style("stroke") == "#ff0000") ++redLines;
      if (style("stroke") == "#000000") curve = style("points").trimmed();
    }
  }
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  EXPECT_TRUE(frame) << "a white rectangle framed in purple at 158, 128";
  EXPECT_EQ(redLines, 2) << "both axes";
  // The curve: one polyline through the 301 recorded points.
  QStringList expected;
  for (const canvas::Primitive& p : form->Model().Plot().Drawing.Primitives()) {
    if (p.kind != canvas::Primitive::Line || p.pen != canvas::clBlack) continue;
    if (expected.isEmpty()) expected << QStringLiteral("%1,%2").arg(p.x1).arg(p.y1);
    expected << QStringLiteral("%1,%2").arg(p.x2).arg(p.y2);
  }
  EXPECT_EQ(expected.size(), 301);
  EXPECT_EQ(curve, expected.join(' '));
}

TEST_F(Export, PdfIsOnePage) {
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plot.pdf"));
  ChooseFile(path.toStdString());
  form->Run(model::Command::SavePlot);
  ASSERT_TRUE(reports.empty()) << reports[0];
  EXPECT_EQ(PdfPages(path), 1);
}

// A print that cannot be written is reported like a failed save, and
// leaves no file.
TEST_F(Export, APrintThatFailsIsReportedAndLeavesNothing) {
  form->Run(model::Command::Draw);
  std::string path;
  toolkit::SetPrinterSetup([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    return true;
  });
  path = "/sys/grafico.pdf";
  form->Run(model::Command::PrintPlot);
  ASSERT_EQ(reports, std::vector<std::string>{"Cannot create file \"/sys/grafico.pdf\". Permission denied."});
  EXPECT_EQ(quoted[0], path);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
  QTemporaryDir dir;
  if (geteuid() == 0) {
    path = dir.filePath(QStringLiteral("full")).toStdString();  // a full disk, as the kernel's full device is
    ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
    form->Run(model::Command::PrintPlot);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], "Cannot write file \"" + path + "\". No space left on device.");
  }
  path = dir.filePath(QStringLiteral("printed.pdf")).toStdString();
  form->Run(model::Command::PrintPlot);
  EXPECT_EQ(reports.size(), geteuid() == 0 ? 2u : 1u) << "a print that can be written is not reported";
  EXPECT_EQ(PdfPages(QString::fromStdString(path)), 1);
  toolkit::SetPrinterSetup([](QPrinter&) { return false; });  // cancelled
  form->Run(model::Command::PrintPlot);
  EXPECT_EQ(reports.size(), geteuid() == 0 ? 2u : 1u);
}

// ---- saving ----

TEST_F(Export, TheSuffixOrTheFilterChoosesTheFormat) {
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  ChooseFile(dir.filePath(QStringLiteral("a.SVG")).toStdString(), 0);  // the suffix wins over the PNG filter
  form->Run(model::Command::SavePlot);
  EXPECT_EQ(Read(dir.filePath(QStringLiteral("a.SVG")).toStdString()).substr(0, 5), "<?xml");
  ChooseFile(dir.filePath(QStringLiteral("b")).toStdString(), 2);  // no suffix: the PDF filter
  form->Run(model::Command::SavePlot);
  EXPECT_EQ(Read(dir.filePath(QStringLiteral("b.pdf")).toStdString()).substr(0, 5), "%PDF-");
  ChooseFile(dir.filePath(QStringLiteral("c.png")).toStdString(), 1);
  form->Run(model::Command::SavePlot);
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("c.png"))).convertToFormat(QImage::Format_RGB32), Screen());
  EXPECT_TRUE(reports.empty());
}

// The names the dialogs' answers come to: a suffix is looked for in the
// file name only, the plot's among its formats, the values' of any kind.
TEST(SaveTargets, FollowTheFileNamesSuffix) {
  using image::ImageFormat;
  struct Case {
    const char* path;
    int filter;
    std::string plot;
    ImageFormat format;
    std::string values;
  };
  const Case cases[] = {
      {"d/a.Png", 1, "d/a.Png", ImageFormat::Png, "d/a.Png"},
      {"d/a", 1, "d/a.svg", ImageFormat::Svg, "d/a.csv"},
      {"d.x/a", 0, "d.x/a.png", ImageFormat::Png, "d.x/a.csv"},
      {"d/a.txt", 2, "d/a.txt.pdf", ImageFormat::Pdf, "d/a.txt"},
      {"d/.a", 0, "d/.a.png", ImageFormat::Png, "d/.a"},
      {"d/a", 7, "d/a.pdf", ImageFormat::Pdf, "d/a.csv"},
  };
  for (const Case& c : cases) {
    const ui::SaveTarget plot = ui::PlotTarget({c.path, c.filter});
    EXPECT_EQ(plot.Path, c.plot) << c.path;
    EXPECT_EQ(plot.Format, c.format) << c.path;
    EXPECT_EQ(plot.SuffixAdded, plot.Path != c.path) << c.path;
    const ui::SaveTarget values = ui::ValuesTarget({c.path, 0});
    EXPECT_EQ(values.Path, c.values) << c.path;
    EXPECT_EQ(values.SuffixAdded, values.Path != c.path) << c.path;
  }
}

// /sys refuses new files even to root.
TEST_F(Export, AnUnwritablePlaceIsReportedAndNothingIsLeft) {
  form->Run(model::Command::Draw);
  const QStringList before = QDir(QStringLiteral("/sys")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
  ChooseFile("/sys/grafico.png");
  form->Run(model::Command::SavePlot);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Cannot create file \"/sys/grafico.png\". Permission denied.");
  EXPECT_EQ(quoted[0], "/sys/grafico.png");
  EXPECT_EQ(captions[0], toolkit::Application->Title());
  EXPECT_EQ(QDir(QStringLiteral("/sys")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
  SetText(form->EditOf(model::Box::Choice), "4");
  form->Run(model::Command::Draw);
  EXPECT_EQ(reports.size(), 1u) << "the next draw works";
  EXPECT_EQ(form->EditOf(model::Box::YMin).Text(), "-1,00");
}

// A name without a suffix gets one; when that names a file, the user is
// asked as the dialog asks of a name typed whole, and "No" keeps the file.
TEST_F(Export, ASuffixAddedToAnExistingNameAsksFirst) {
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  const std::string png = dir.filePath(QStringLiteral("plot.png")).toStdString(),
                    csv = dir.filePath(QStringLiteral("values.csv")).toStdString();
  std::ofstream(png) << "old";
  std::ofstream(csv) << "old";
  AnswerReplace(false);
  ChooseFile(dir.filePath(QStringLiteral("plot")).toStdString(), 0);
  form->Run(model::Command::SavePlot);
  ChooseFile(dir.filePath(QStringLiteral("values")).toStdString());
  form->Run(model::Command::SaveValues);
  EXPECT_EQ(asked, (std::vector<std::string>{"Salva grafico|" + png, "Salva valori|" + csv}));
  EXPECT_EQ(Read(png), "old");
  EXPECT_EQ(Read(csv), "old");
  AnswerReplace(true);
  ChooseFile(dir.filePath(QStringLiteral("values")).toStdString());
  form->Run(model::Command::SaveValues);
  EXPECT_EQ(Read(csv), model::ValuesCsvFor(form->Model().Plot().Samples, ","));
  ChooseFile(dir.filePath(QStringLiteral("new")).toStdString());
  form->Run(model::Command::SaveValues);
  EXPECT_EQ(asked.size(), 3u) << "a new name is not asked about";
  EXPECT_TRUE(reports.empty());
}

// The file dialog itself: a name with quotes in it is one name.
TEST_F(Export, TheDialogTakesANameWithQuotesAsOneName) {
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  WithFileDialog(model::Command::SavePlot, [&](QFileDialog& dialog) {
    dialog.setDirectory(dir.path());
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("my \"plot\" a"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  EXPECT_TRUE(reports.empty()) << reports[0];
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("my \"plot\" a.png"))))
      << QDir(dir.path()).entryList().join(' ').toStdString();
}

// On a desktop of another style and a dark theme, the dialogs take the
// desktop's look; the window and the failure box keep their own.
TEST_F(Export, DialogsTakeTheDesktopsLookTheWindowKeepsItsOwn) {
  form->Run(model::Command::Draw);
  const QImage before = toolkit::WindowOf(*form)->grab().toImage();
  const QString desktopStyle = QApplication::style()->name();
  const QPalette desktopPalette = QApplication::palette();
  QPalette dark(QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, Qt::white);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  QApplication::setPalette(dark);
  QApplication::processEvents();

  EXPECT_EQ(toolkit::WindowOf(*form)->grab().toImage(), before) << "the window looks as it did";
  toolkit::FailureReport report;
  report.Text = "Floating point overflow.";
  const toolkit::FailureMessageBox box(report, nullptr);
  EXPECT_EQ(box.style()->name(), QStringLiteral("fusion"));
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  EXPECT_EQ(box.palette().color(QPalette::Window), fusion->standardPalette().color(QPalette::Window));

  QString dialogStyle;
  QColor dialogWindow;
  WithFileDialog(model::Command::SavePlot, [&](QFileDialog& dialog) {
    dialogStyle = dialog.style()->name();
    dialogWindow = dialog.palette().color(QPalette::Window);
    dialog.reject();
  });
  QApplication::setStyle(QStyleFactory::create(desktopStyle));
  QApplication::setPalette(desktopPalette);
  EXPECT_EQ(dialogStyle, QStringLiteral("windows"));
  EXPECT_EQ(dialogWindow, QColor(30, 30, 30));
}

// What is not a regular file is written in place from the window too.
TEST_F(Export, SavingIntoAFifoWritesIntoIt) {
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  const std::string fifo = dir.filePath(QStringLiteral("values.csv")).toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A write end held by the test lets the read end open at once, and keeps
  // it reading until the test lets go.
  const int held = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  const int readEnd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
  std::string read;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t got; (got = ::read(readEnd, buffer, sizeof buffer)) > 0;) read.append(buffer, got);
    close(readEnd);
  });
  ChooseFile(fifo);
  form->Run(model::Command::SaveValues);
  close(held);
  reader.join();
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(read, model::ValuesCsvFor(form->Model().Plot().Samples, ","));
  struct stat status {};
  stat(fifo.c_str(), &status);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A FIFO that no one reads: reported at once, and the window goes on.
TEST_F(Export, AFifoThatNoOneReadsIsReportedAtOnce) {
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  const std::string fifo = dir.filePath(QStringLiteral("values.csv")).toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ChooseFile(fifo);
  form->Run(model::Command::SaveValues);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Cannot create file \"" + fifo + "\". No one is reading it.");
  EXPECT_EQ(quoted[0], fifo);
  SetText(form->EditOf(model::Box::Choice), "4");
  form->Run(model::Command::Draw);
  EXPECT_EQ(form->EditOf(model::Box::YMin).Text(), "-1,00") << "the next draw works";
}

// A name for one of the program's own open files (its display's
// connection, say) is not the user's to write: refused, nothing written.
TEST_F(Export, TheProgramsOwnFilesAreNotWrittenInto) {
  form->Run(model::Command::Draw);
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
  QTemporaryDir dir;
  const std::string link = dir.filePath(QStringLiteral("values.csv")).toStdString();
  ASSERT_EQ(symlink(("/proc/self/fd/" + std::to_string(ends[1])).c_str(), link.c_str()), 0);
  ChooseFile(link);
  form->Run(model::Command::SaveValues);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], "Cannot create file \"" + link + "\". Bad file descriptor.");
  char byte = 0;
  EXPECT_EQ(read(ends[0], &byte, 1), -1) << "nothing written";
  close(ends[0]);
  close(ends[1]);
}

TEST_F(Export, ReplacingAFileWritesItWhole) {
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("values.csv")).toStdString();
  std::ofstream(path) << "old contents that are longer than nothing\n";
  ChooseFile(path);
  form->Run(model::Command::SaveValues);
  EXPECT_EQ(Read(path), model::ValuesCsvFor(form->Model().Plot().Samples, ","));
}

// ---- the table of values ----

// Every field of a table, read back with strtold in the C locale.
std::vector<long double> Fields(const std::string& table, char between, char separator) {
  // The values come out in pairs, x of row i at 2i and its y at 2i + 1. With a tab between and a
  // comma as separator, "-1,5\t0,25" gives -1.5 and 0.25.
  std::vector<long double> values;
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    // This runs before the line is split, so `between` and `separator` must be different
    // characters; otherwise the split point would be gone.
    std::replace(line.begin(), line.end(), separator, '.');
    const std::size_t tab = line.find(between);
    values.push_back(std::strtold(line.substr(0, tab).c_str(), nullptr));
    values.push_back(std::strtold(line.substr(tab + 1).c_str(), nullptr));
  }
  return values;
}

// Saved, the values are the locale's: a comma's locale separates the
// fields by ';', a point's by ','. A CSV reader that guesses the dialect
// as spreadsheets do finds two columns of numbers in each, and the numbers
// read back to the samples' exact bits.
TEST_F(Export, TheSavedValuesAreTwoColumnsInTheLocalesNotation) {
  for (const auto& [locale, fields, point] : {std::tuple{"it_IT.UTF-8", ';', ','}, std::tuple{"C", ',', '.'}}) {
    form->Run(model::Command::Clear);  // b's default anew, in the locale's notation
    UseLocale(locale);
    form->Run(model::Command::Draw);
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("valori.csv")).toStdString();
    ChooseFile(dir.filePath(QStringLiteral("valori")).toStdString());  // ".csv" is added
    form->Run(model::Command::SaveValues);
    const std::string csv = Read(path);
    ASSERT_EQ(csv.substr(0, 4), std::string("x") + fields + "y\n") << locale;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 302);
    EXPECT_EQ(csv.find('\r'), std::string::npos) << "LF line ends";
    const std::vector<long double> values = Fields(csv, fields, point);
    ASSERT_EQ(values.size(), 602u);
    for (int i = 0; i < 301; ++i) {
      ASSERT_TRUE(SameBits(testing_bits::R(values[2 * i]), form->Model().State().Tables.XSample[i].value())) << i;
      ASSERT_TRUE(SameBits(testing_bits::R(values[2 * i + 1]), form->Model().State().Tables.YSample[i].value())) << i;
    }
    QProcess sniff;
    sniff.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import csv, sys\n"
                                "text = open(sys.argv[1]).read()\n"
                                "rows = list(csv.reader(text.splitlines(), csv.Sniffer().sniff(text)))\n"
                                "assert all(len(row) == 2 for row in rows), rows[:3]\n"
                                "print(len(rows) - 1, sum(float(c.replace(sys.argv[2], '.')) for c in rows[1]))"),
                 QString::fromStdString(path), QString(QChar::fromLatin1(point))});
    ASSERT_TRUE(sniff.waitForFinished(20000));
    EXPECT_EQ(sniff.exitCode(), 0) << sniff.readAllStandardError().toStdString();
    EXPECT_TRUE(sniff.readAllStandardOutput().startsWith("301 ")) << locale;
  }
  EXPECT_TRUE(reports.empty());
}

// One row of the number table. PrintTo is found by the test library through the argument's type,
// so a failure shows the case's name and not the bytes of the struct.
struct NumberCase {
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  long double value;
  const char* separator;
  const char* text;
};

// Formatting a number needs no window, so this suite does not build on the Export fixture.
class ExactNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ExactNumbers, HaveTwentyOneSignificantDigits) {
  EXPECT_EQ(model::ExactNumberText(testing_bits::R(GetParam().value), GetParam().separator), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactNumbers,
    ::testing::Values(
        NumberCase{"minus_one", -1.0L, ".", "-1.00000000000000000000e+00"},
        NumberCase{"negative_zero", -0.0L, ".", "-0.00000000000000000000e+00"},
        NumberCase{"default_b", 6.28L, ",", "6,28000000000000000019e+00"},
        NumberCase{"largest", std::numeric_limits<long double>::max(), ".", "1.18973149535723176502e+4932"},
        NumberCase{"smallest_denormal", std::numeric_limits<long double>::denorm_min(), ".", "3.64519953188247460253e-4951"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST_F(Export, TheClipboardTableParsesInBothLocales) {
  for (const char* locale : {"it_IT.UTF-8", "C"}) {
    UseLocale(locale);
    form->Run(model::Command::Draw);
    form->Run(model::Command::CopyValues);
    const std::string text = QApplication::clipboard()->text().toStdString();
    ASSERT_EQ(text.substr(0, 4), "x\ty\n") << locale;
    const char separator = toolkit::DecimalSeparator()[0];
    EXPECT_EQ(text.find(separator == ',' ? '.' : ','), std::string::npos) << locale;
    const std::vector<long double> values = Fields(text, '\t', separator);
    ASSERT_EQ(values.size(), 602u) << locale;
    for (int i = 0; i < 301; ++i)
      ASSERT_TRUE(SameBits(testing_bits::R(values[2 * i + 1]), form->Model().State().Tables.YSample[i].value())) << i;
  }
}

// A later draw that fails leaves the values of the plot on the window.
TEST_F(Export, TheValuesStayWithTheirPlot) {
  form->Run(model::Command::Draw);
  const std::string before = model::ValuesCsv(form->Model().Plot().Samples);
  SetText(form->EditOf(model::Box::A), "x");
  form->Run(model::Command::Draw);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(model::ValuesCsv(form->Model().Plot().Samples), before);
  EXPECT_TRUE(form->Enabled(model::Command::CopyValues));
}

// ---- menu and shortcuts ----

TEST_F(Export, EntriesFollowWhatIsPlotted) {
  using model::Command;
  const std::vector<Command> plotEntries{Command::CopyPlot, Command::SavePlot, Command::PrintPlot,
                                         Command::CopyCoordinates};
  const std::vector<Command> valueEntries{Command::CopyValues, Command::SaveValues};
  const auto enabled = [&](const std::vector<Command>& entries) {
    std::string flags;
    for (Command entry : entries) flags += form->Enabled(entry) ? 'E' : '-';
    return flags;
  };
  EXPECT_EQ(enabled(plotEntries) + enabled(valueEntries), "------") << "fresh window";
  form->Run(model::Command::Draw);
  EXPECT_EQ(enabled(plotEntries) + enabled(valueEntries), "EEEEEE") << "after a draw";
  form->Run(model::Command::Clear);
  EXPECT_EQ(enabled(plotEntries) + enabled(valueEntries), "------") << "after Svuota";
  SetText(form->EditOf(model::Box::A), "0");
  SetText(form->EditOf(model::Box::B), "0");
  SetText(form->EditOf(model::Box::Choice), "4");
  form->Run(model::Command::Draw);
  EXPECT_EQ(enabled(plotEntries) + enabled(valueEntries), "EEEE--") << "a plot cut short by a fault";
}

TEST_F(Export, ShortcutsWorkAndLeaveTheEditBoxesTheirKeys) {
  QApplication::setActiveWindow(toolkit::WindowOf(*form));
  QApplication::clipboard()->clear();
  // Disabled with nothing plotted: the key does nothing.
  form->EditOf(model::Box::A).SetFocus();
  QTest::keyClick(toolkit::WidgetOf(form->EditOf(model::Box::A)), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QMimeData* nothing = QApplication::clipboard()->mimeData();
  EXPECT_FALSE(nothing && nothing->hasImage());

  form->Run(model::Command::Draw);
  auto* edit = static_cast<QLineEdit*>(toolkit::WidgetOf(form->EditOf(model::Box::A)));
  form->EditOf(model::Box::A).SetFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("-1")) << "Ctrl+A, Ctrl+C in the box";
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(form->EditOf(model::Box::A).Text(), "") << "Ctrl+X";
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->EditOf(model::Box::A).Text(), "-1-1") << "Ctrl+V";
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form->EditOf(model::Box::A).Text(), "-1") << "Ctrl+Z";
  QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->EditOf(model::Box::A).Text(), "-1-1") << "Ctrl+Y";

  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data && data->hasImage()) << "Ctrl+Shift+C from the box copies the plot";
  EXPECT_EQ(QImage::fromData(data->data(QStringLiteral("image/png")), "png").convertToFormat(QImage::Format_RGB32),
            Screen());
  EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
  QTest::keyClick(edit, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::clipboard()->text().left(4), QStringLiteral("x\ty\n")) << "Ctrl+Shift+T";
}

// ---- coordinates under the pointer ----

TEST_F(Export, PixelsMapBackThroughThePlotBox) {
  form->Run(model::Command::Draw);
  // Left, Top, Right, Bottom of the 827 x 645 box: 160, 130, 822, 635.
  const auto at = [&](int x, int y) { return form->PointUnder(x, y); };
  ASSERT_TRUE(at(160, 635));
  EXPECT_EQ(at(160, 635)->X, -1.0L);
  EXPECT_EQ(at(160, 635)->Y, form->Model().State().Tables.YMin.value());
  EXPECT_NEAR_EXT(at(822, 130)->X, 6.28L, 1e-15L);
  EXPECT_NEAR_EXT(at(822, 130)->Y, form->Model().State().Tables.YMax.value(), 1e-15L);
  EXPECT_FALSE(at(159, 300)) << "left of the box";
  EXPECT_FALSE(at(400, 636)) << "below it";
  // Neighbouring pixels read differently.
  const std::string x400 = model::CoordinatesToolTip(*at(400, 300), ","),
                    x401 = model::CoordinatesToolTip(*at(401, 301), ",");
  EXPECT_NE(x400.substr(0, x400.find('\n')), x401.substr(0, x401.find('\n')));
  EXPECT_NE(x400.substr(x400.find('\n')), x401.substr(x401.find('\n')));
  EXPECT_EQ(form->ToolTipAt(251, 300).substr(0, 4), "x = ");
  EXPECT_NE(form->ToolTipAt(251, 300).find(','), std::string::npos) << "the locale's separator";
  EXPECT_EQ(form->ToolTipAt(100, 300), "") << "outside the box";
  form->Run(model::Command::Clear);
  EXPECT_EQ(form->ToolTipAt(251, 300), "") << "nothing plotted";
}

TEST_F(Export, CoordinatesFollowTheScrolledPlot) {
  form->Run(model::Command::Draw);
  const std::string tip = form->ToolTipAt(400, 300);
  toolkit::ScrollTo(*form, 40, 0);
  QApplication::processEvents();
  EXPECT_EQ(form->ToolTipAt(360, 300), tip) << "the plot scrolled 40 pixels to the left";
}

// The frame lies two pixels outside the part that values map onto: there
// the menu has no coordinates to copy.
TEST_F(Export, CopyCoordinatesIsOffOutsideTheMappedPart) {
  form->Run(model::Command::Draw);
  const auto enabledAt = [&](int x, int y) {
    QTimer::singleShot(0, [] {
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    const QPoint screen = toolkit::ClientOf(*form)->mapToGlobal(QPoint(x, y));
    EXPECT_TRUE(form->Commands().OpenContextMenu(x, y, screen.x(), screen.y()));
    return form->Enabled(model::Command::CopyCoordinates);
  };
  EXPECT_FALSE(enabledAt(159, 300)) << "on the frame, left of the box";
  EXPECT_TRUE(enabledAt(160, 300));
  EXPECT_FALSE(enabledAt(400, 636)) << "on the frame, below the box";
  EXPECT_TRUE(enabledAt(822, 635));
}

TEST_F(Export, CopyCoordinatesTakesThePointOfTheMenu) {
  form->Run(model::Command::Draw);
  // The menu is modal: close it as soon as it is open.
  QTimer::singleShot(0, [] {
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  });
  const QPoint screen = toolkit::ClientOf(*form)->mapToGlobal(QPoint(400, 300));
  ASSERT_TRUE(form->Commands().OpenContextMenu(400, 300, screen.x(), screen.y()));
  form->Run(model::Command::CopyCoordinates);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            model::CoordinatesCopied(*form->PointUnder(400, 300), toolkit::DecimalSeparator()));
  EXPECT_FALSE(form->Commands().OpenContextMenu(100, 300, 0, 0)) << "no menu outside the plot box";
}

// ---- the command line gives what the window shows ----

// The program run with `arguments` in this process's locale, no display.
std::string RunProgram(const QStringList& arguments, int* exitCode = nullptr) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Without these variables the program cannot lean on the test's own display or platform choice
  // and has to manage with none.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(GRAFICI_PROGRAM), arguments);
  // The result of the wait is not looked at. A program that fails to start gives an empty output,
  // which then fails the caller's comparison.
  program.waitForFinished(60000);
  if (exitCode) *exitCode = program.exitCode();
  return program.readAllStandardOutput().toStdString();
}

// The command line's option for each box it fills.
const std::map<std::string, model::Box> kBoxOfOption{
    {"curve", model::Box::Choice}, {"a", model::Box::A}, {"b", model::Box::B},
    {"p", model::Box::P},          {"q", model::Box::Q}, {"r", model::Box::R},
    {"w", model::Box::W},          {"L", model::Box::L}, {"M", model::Box::M}};

// The pairs serve twice, as texts typed into the window and as command line options, so one list
// keeps both sides equal. An empty list tests the defaults of both.
struct SameTexts {
  friend void PrintTo(const SameTexts& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<std::pair<const char*, std::string>> texts;  // option and the box it fills
};

class SameAsCommandLine : public Export {
 protected:
  // The texts typed into their boxes, and the options that give them.
  QStringList TypeAndGive(const std::vector<std::pair<const char*, std::string>>& texts) {
    QStringList arguments;
    for (const auto& [option, text] : texts) {
      arguments << QStringLiteral("--%1=%2").arg(option, QString::fromStdString(text));
      SetText(form->EditOf(kBoxOfOption.at(option)), text);
    }
    return arguments;
  }
};

// Export already derives from the test base class. WithParamInterface adds just the parameter;
// TestWithParam would bring in that base a second time.
class CommandLineAndWindow : public SameAsCommandLine, public ::testing::WithParamInterface<SameTexts> {};

TEST_P(CommandLineAndWindow, GiveTheSameResults) {
  const QStringList arguments = QStringList{QStringLiteral("--results")} + TypeAndGive(GetParam().texts);
  form->Run(model::Command::Draw);
  ASSERT_TRUE(reports.empty());
  const auto text = [&](model::Box box) { return form->EditOf(box).Text(); };
  EXPECT_EQ(RunProgram(arguments), "Ymin=" + text(model::Box::YMin) + " per X=" + text(model::Box::XAtYMin) +
                                       "\nYmax=" + text(model::Box::YMax) + " per X=" + text(model::Box::XAtYMax) +
                                       "\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineAndWindow,
    ::testing::Values(
        SameTexts{"fresh_window", {}},
        SameTexts{"curve_3_wide", {{"curve", "3"}, {"a", "-30"}, {"b", "25,5"}}},
        SameTexts{"curve_1_coefficients", {{"p", "-0,25"}, {"q", "3"}, {"r", "2"}, {"w", "0,5"}, {"L", "2"}, {"M", "1"}}},
        SameTexts{"curve_2_reversed", {{"curve", "2"}, {"a", "5"}, {"b", "-3"}, {"M", "7"}}},
        SameTexts{"huge_values", {{"curve", "1"}, {"p", "3"}, {"a", "1000"}, {"b", "3000"}}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// The command line's --export of the same texts is what the window has:
// the plot box as the screen shows it, or the window's own export.
struct SameImage {
  friend void PrintTo(const SameImage& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<std::pair<const char*, std::string>> texts;
  const char* file;
  std::vector<const char*> options;  // besides the texts' and --export
  enum { Screen, Export } against;
  image::ImageFormat format;
  double ratio;
};

// The command line has to produce the same picture as the window from the same texts, although it
// runs as a separate process without a display.
class CommandLineImages : public SameAsCommandLine, public ::testing::WithParamInterface<SameImage> {};

TEST_P(CommandLineImages, AreTheWindows) {
  const SameImage& c = GetParam();
  QStringList arguments = TypeAndGive(c.texts);
  form->Run(model::Command::Draw);
  QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromLatin1(c.file));
  arguments << QStringLiteral("--export") << path;
  for (const char* option : c.options) arguments << QString::fromLatin1(option);
  int exitCode = -1;
  RunProgram(arguments, &exitCode);
  EXPECT_EQ(exitCode, 0);
  if (c.against == SameImage::Screen)
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), Screen());
  else
    EXPECT_EQ(Read(path.toStdString()), ui::PlotImage(form->Model().Plot(), c.format, c.ratio));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineImages,
    ::testing::Values(
        SameImage{"png_as_on_screen", {}, "plot.png", {"--size", "827x645"}, SameImage::Screen, image::ImageFormat::Png, 1},
        SameImage{"png_scaled", {}, "plot.png", {"--scale", "1.5"}, SameImage::Export, image::ImageFormat::Png, 1.5},
        SameImage{"svg", {{"curve", "3"}, {"a", "-10"}}, "plot.svg", {"--size", "827x645"}, SameImage::Export,
                  image::ImageFormat::Svg, 1}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

}  // namespace
