// Following the curve in the window model: the marker's moves and ends,
// the jumps to the extremes, a plot cut short, and what the marker shows,
// says and copies.
#include "model/reading/Trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Bits.h"
#include "model/UnseenSurface.h"
#include "model/WindowModel.h"
#include "runtime/NumberText.h"
#include "runtime/NumericEnvironment.h"

namespace {

using model::Box;

class Following : public ::testing::Test {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
  // The default curve (a damped sine) on [-1; 6,28], drawn to its end.
  void Draw(const std::string& a = "", const std::string& b = "") {
    model.SetText(Box::A, a);
    model.SetText(Box::B, b);
    model::UnseenSurface surface(827, 645);
    model.Draw(surface, ",");
  }
  const model::PlotRecord& Plot() const { return model.Plot(); }
  model::Trace& Trace() { return model.Following(); }
  model::WindowModel model;
};

TEST_F(Following, StartsInTheMiddleOrNearestTheAbscissaAndMovesHeldAtTheEnds) {
  EXPECT_FALSE(model.TraceOn());
  EXPECT_FALSE(Trace().Start(Plot(), std::nullopt));
  Draw();
  ASSERT_TRUE(model.TraceOn());
  ASSERT_TRUE(Trace().Start(Plot(), std::nullopt));
  EXPECT_EQ(Trace().Index(), 150);
  ASSERT_TRUE(Trace().Start(Plot(), testing_bits::R(0.8L)));
  const long double x = testing_bits::L(Plot().Samples.XSample[Trace().Index()].value());
  for (int i = 0; i < curves::kSampleCount; ++i)
    EXPECT_LE(std::fabs(x - 0.8L), std::fabs(testing_bits::L(Plot().Samples.XSample[i].value()) - 0.8L)) << i;

  Trace().MoveTo(Plot(), 5);
  EXPECT_EQ(Trace().MoveBy(Plot(), -10), 5);  // where it was
  EXPECT_EQ(Trace().Index(), 0);
  EXPECT_FALSE(Trace().MoveBy(Plot(), -1));  // at the end: no move
  EXPECT_EQ(Trace().MoveBy(Plot(), 10), 0);
  EXPECT_EQ(Trace().Index(), 10);
  Trace().MoveTo(Plot(), 1000);
  EXPECT_EQ(Trace().Index(), 300);
}

TEST_F(Following, JumpsToTheFirstSampleOfEachExtreme) {
  Draw();
  Trace().Start(Plot(), std::nullopt);
  ASSERT_TRUE(Trace().ToMinimum(Plot()));
  EXPECT_EQ(Plot().Samples.YSample[Trace().Index()].value(), Plot().Samples.YMin.value());
  EXPECT_EQ(Plot().Samples.XSample[Trace().Index()].value(), Plot().Samples.XAtYMin.value());
  ASSERT_TRUE(Trace().ToMaximum(Plot()));
  EXPECT_EQ(Plot().Samples.YSample[Trace().Index()].value(), Plot().Samples.YMax.value());
  EXPECT_FALSE(Trace().ToMaximum(Plot()));  // already there
}

TEST_F(Following, EndsWithADrawSvuotaOrAChangeOfAOrB) {
  Draw();
  for (int way = 0; way < 4; ++way) {
    ASSERT_TRUE(Trace().Start(Plot(), std::nullopt));
    switch (way) {
      case 0: Draw(); break;
      case 1: model.Typed(Box::A, "0"); break;
      case 2: model.SetText(Box::B, "5"); break;
      case 3: model.Clear(); break;
    }
    EXPECT_FALSE(Trace().Active()) << way;
    if (way == 3) {
      EXPECT_FALSE(model.TraceOn());
    }
  }
  // A coefficient's change does not end it.
  Draw();
  Trace().Start(Plot(), std::nullopt);
  model.Typed(Box::P, "2");
  EXPECT_TRUE(Trace().Active());
}

// A plot cut short offers the samples its curve reached, no further: a
// draw of exp(x) on [11300; 11352], whose mapping onto the plot box
// overflows near b, and one of a flat curve (1), whose mapping of its
// first sample is 0/0.
TEST_F(Following, OffersAPlotCutShortUpToItsLastSampleDrawn) {
  for (const auto& [box, text] : {std::pair{Box::P, "1"}, std::pair{Box::Q, "0"}, std::pair{Box::R, "0"},
                                  std::pair{Box::W, "1"}, std::pair{Box::L, "0"}, std::pair{Box::M, "0"}})
    model.SetText(box, text);
  EXPECT_THROW(Draw("11300", "11352"), rt::ArithmeticFault);
  const model::PlotRecord& cut = Plot();
  ASSERT_FALSE(cut.Complete);
  const int lines = static_cast<int>(std::count_if(
      cut.Drawing.Primitives().begin(), cut.Drawing.Primitives().end(),
      [](const canvas::Primitive& p) { return p.kind == canvas::Primitive::Line && p.pen == canvas::clBlack; }));
  const int offered = model::OfferedSamples(cut);
  ASSERT_GT(offered, 100);
  ASSERT_LT(offered, 301);
  EXPECT_EQ(offered, lines + 1) << "each of its lines, a sample";
  model::Trace trace;
  ASSERT_TRUE(trace.Start(cut, std::nullopt));
  trace.MoveTo(cut, 1000);
  EXPECT_EQ(trace.Index(), offered - 1) << "held at the last sample drawn";
  EXPECT_TRUE(model::PixelOfSample(cut, offered - 1));
  EXPECT_FALSE(model::PixelOfSample(cut, offered));
  EXPECT_EQ(model::NearestSample(cut, 11352.0L), offered - 1);
  model.SetText(Box::P, "0");
  EXPECT_THROW(Draw("0", "1"), rt::ArithmeticFault);
  ASSERT_TRUE(Plot().Plotted()) << "the frame is drawn";
  EXPECT_EQ(model::OfferedSamples(Plot()), 0) << "a fault before the first line: nothing to follow";
  EXPECT_FALSE(trace.Start(Plot(), std::nullopt));
}

// What is copied reads back, in either notation, to the sample's bits.
TEST_F(Following, CopiesThePointAsTextsThatReadBackToItsBits) {
  Draw();
  for (const char* separator : {",", "."})
    for (int i : {0, 17, 150, 300}) {
      const std::string line = model::SampleCopied(Plot(), i, separator);
      const std::size_t tab = line.find('\t');
      ASSERT_NE(tab, std::string::npos);
      EXPECT_EQ(line.find('\n'), std::string::npos);
      // (read as the table of values is: strtold, the point for the comma)
      std::string copied = line;
      std::replace(copied.begin(), copied.end(), ',', '.');
      const long double x = std::strtold(copied.substr(0, tab).c_str(), nullptr);
      const long double y = std::strtold(copied.substr(tab + 1).c_str(), nullptr);
      EXPECT_TRUE(testing_bits::SameBits(testing_bits::R(x), Plot().Samples.XSample[i].value())) << line;
      EXPECT_TRUE(testing_bits::SameBits(testing_bits::R(y), Plot().Samples.YSample[i].value())) << line;
    }
}

TEST_F(Following, ShowsAndSaysEachPointWithDigitsThatTellItFromItsNeighbours) {
  Draw();
  for (int i = 1; i < 300; ++i) {
    const std::string here = model::SampleLabel(Plot(), i, ",");
    EXPECT_NE(here, model::SampleLabel(Plot(), i - 1, ","));
    EXPECT_NE(here.find("x = "), std::string::npos);
    EXPECT_EQ(here.find('.'), std::string::npos) << here;
    EXPECT_EQ(here.find('e'), std::string::npos) << here << ": no C notation";
  }
  EXPECT_EQ(model::SampleLabel(Plot(), 150, ","), "x = 2,64  y = 0,034") << "two decimals' worth at least";
  EXPECT_NE(model::SampleSpoken(Plot(), 0, 1, ",").find(", primo punto"), std::string::npos);
  EXPECT_NE(model::SampleSpoken(Plot(), 300, 299, ",").find(", ultimo punto"), std::string::npos);
}

// At an extreme the label and the spoken text show what the result boxes
// show: one point, one text on the screen.
TEST_F(Following, AtAnExtremeShowsTheResultBoxesTexts) {
  Draw();
  model::Trace& trace = Trace();
  trace.Start(Plot(), std::nullopt);
  trace.ToMinimum(Plot());
  EXPECT_EQ(model::SampleLabel(Plot(), trace.Index(), ","),
            "x = " + model.Text(Box::XAtYMin) + "  y = " + model.Text(Box::YMin));
  trace.ToMaximum(Plot());
  EXPECT_EQ(model::SampleLabel(Plot(), trace.Index(), ","),
            "x = " + model.Text(Box::XAtYMax) + "  y = " + model.Text(Box::YMax));
  EXPECT_EQ(model::SampleSpoken(Plot(), trace.Index(), std::nullopt, ","), "x 0,80, y 0,32, massimo");
}

// An abscissa that a sum's rounding left a hair from zero is 0; a tiny y is
// written in the E form and said as a power of ten.
TEST_F(Following, ZeroIsZeroAndAPowerOfTenIsSaidInWords) {
  Draw("-1", "2");
  EXPECT_EQ(model::SampleLabel(Plot(), 100, ",").substr(0, 7), "x = 0  ") << Plot().Samples.XSample[100].value();
  Draw();
  EXPECT_EQ(model::SampleLabel(Plot(), 300, ","), "x = 6,28  y = -6E-6");
  EXPECT_EQ(model::SampleSpoken(Plot(), 300, 299, ","), "x 6,28, y -6 per 10 alla -6, ultimo punto");
}

// The label lies beside its marker where it covers neither the curve nor
// the scale's numbers: at the maximum, by the top edge, it is not
// over the hump; at the first sample, by the bottom left corner, not over
// the scale's numbers; always within the plot box.
TEST_F(Following, TheLabelCoversNeitherTheCurveNorTheScalesNumbers) {
  model.SetGridShown(true);
  Draw();
  const canvas::PixelRect& box = Plot().Frame.Box;
  const auto meets = [](const canvas::PixelRect& a, const canvas::PixelRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  const auto overCurve = [&](const canvas::PixelRect& label) {
    for (int j = 0; j < 300; ++j) {
      const model::SamplePixel p = *model::PixelOfSample(Plot(), j), q = *model::PixelOfSample(Plot(), j + 1);
      if (meets(label, {std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X) + 1, std::max(p.Y, q.Y) + 1}))
        return true;
    }
    return false;
  };
  const auto overNumbers = [&](const canvas::PixelRect& label) {
    for (const canvas::Primitive& p : Plot().Drawing.Primitives())
      if (p.kind == canvas::Primitive::Text && meets(label, canvas::PaintedBounds(p))) return true;
    return false;
  };
  Trace().Start(Plot(), std::nullopt);
  Trace().ToMaximum(Plot());
  for (const int i : {Trace().Index(), 0, 150, 300}) {
    const canvas::PixelRect label = model::MarkerLabelPlace(Plot(), i, 150, 19);
    EXPECT_TRUE(label.Left >= box.Left && label.Right <= box.Right && label.Top >= box.Top &&
                label.Bottom <= box.Bottom)
        << i;
    EXPECT_FALSE(overCurve(label)) << i;
    EXPECT_FALSE(overNumbers(label)) << i;
  }
}

// A change of sign is said where the curve changed sign on the step just
// taken; a jump says how many times it did on the way, or nothing.
TEST_F(Following, SaysTheChangesOfSignOnTheWay) {
  Draw();
  int change = 1;
  while ((Plot().Samples.YSample[change - 1].value() < 0) == (Plot().Samples.YSample[change].value() < 0)) ++change;
  const auto said = [&](int i, int from) { return model::SampleSpoken(Plot(), i, from, ","); };
  EXPECT_NE(said(change, change - 1).find(", cambio di segno"), std::string::npos) << "one step over it";
  EXPECT_EQ(said(change - 1, change - 2).find("segno"), std::string::npos) << "one step before it";
  EXPECT_NE(said(300, 150).find(", un cambio di segno"), std::string::npos) << "End from the middle: one on the way";
  EXPECT_EQ(said(150, 140).find("segno"), std::string::npos) << "ten samples with none";
  Draw("0", "10");  // through zero at pi, 2 pi and 3 pi
  EXPECT_EQ(model::SignChangesBetween(Plot(), 300, 0), 3);
  const int all = model::SignChangesBetween(Plot(), 0, 300);
  ASSERT_EQ(all, 3);
  EXPECT_NE(said(300, 0).find(", " + std::to_string(all) + " cambi di segno"), std::string::npos) << said(300, 0);
}

}  // namespace
