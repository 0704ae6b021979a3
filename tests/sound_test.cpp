// The curve as sound: the pitch follows y, the sound moves from the left
// ear to the right with x, a tick marks each change of sign, and the
// timbre differs below zero.
#include "model/reading/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "model/UnseenSurface.h"
#include "model/WindowModel.h"
#include "model/reading/Trace.h"
#include "runtime/NumericEnvironment.h"

namespace {

using model::Box;

class Sound : public ::testing::Test {
 protected:
  void SetUp() override { rt::InitNumericEnvironment(); }
  // The default curve over [a, b] (empty: the defaults), drawn.
  const model::PlotRecord& Drawn(const std::string& a, const std::string& b) {
    model.SetText(Box::A, a);
    model.SetText(Box::B, b);
    model::UnseenSurface surface(827, 645);
    model.Draw(surface, ",");
    return model.Plot();
  }
  // Frames [from, to) of one channel (0 left, 1 right).
  static double Rms(const model::StereoSound& s, int channel, int from, int to) {
    double sum = 0;
    for (int f = from; f < to; ++f) sum += std::pow(s.Samples[2 * f + channel], 2);
    return std::sqrt(sum / (to - from));
  }
  // The tone's frequency over frames [from, to): its rising zero crossings
  // a second (both channels summed).
  static double Frequency(const model::StereoSound& s, int from, int to) {
    int crossings = 0;
    for (int f = from + 1; f < to; ++f) {
      const int before = s.Samples[2 * (f - 1)] + s.Samples[2 * (f - 1) + 1],
                now = s.Samples[2 * f] + s.Samples[2 * f + 1];
      crossings += before < 0 && now >= 0;
    }
    return crossings * double(s.Rate) / (to - from);
  }
  static double Peak(const model::StereoSound& s, int from, int to) {
    int peak = 0;
    for (int f = from; f < to; ++f) peak = std::max({peak, std::abs(s.Samples[2 * f]), std::abs(s.Samples[2 * f + 1])});
    return peak;
  }
  model::WindowModel model;
};

// The default curve rises from its minimum at a to its maximum near 0,8,
// then falls: so does the pitch, two and a half octaves from bottom to top.
TEST_F(Sound, ThePitchRisesAndFallsWithY) {
  const model::PlotRecord& plot = Drawn("", "");
  const model::StereoSound sound = model::CurveSound(plot);
  ASSERT_EQ(sound.Frames(), 132300) << "three seconds";
  const std::vector<int> frames = model::SampleFrames(301);
  const auto at = [&](int i) { return Frequency(sound, frames[i], frames[i + 6]); };
  const int top = model::NearestSample(plot, plot.Samples.XAtYMax.value());
  EXPECT_NEAR(
      at(0), model::PitchOf(plot.Samples.YSample[3].value(), plot.Samples.YMin.value(), plot.Samples.YMax.value()), 40);
  EXPECT_LT(at(0), at(20));
  EXPECT_LT(at(20), at(top - 3));
  EXPECT_GT(at(top - 3), at(120));
  EXPECT_NEAR(model::PitchOf(-2.29L, -2.29L, 0.32L), 220, 1e-9);
  EXPECT_NEAR(model::PitchOf(0.32L, -2.29L, 0.32L), 220 * std::exp2(2.5), 1e-9);
  EXPECT_NEAR(model::PitchOf(5, 5, 5), 220 * std::exp2(1.25), 1e-9) << "a flat curve: the middle";
}

TEST_F(Sound, MovesFromTheLeftEarToTheRight) {
  const model::StereoSound sound = model::CurveSound(Drawn("0", "1"));
  const int tenth = sound.Frames() / 10;
  EXPECT_GT(Rms(sound, 0, 0, tenth), 5 * Rms(sound, 1, 0, tenth)) << "at a, the left";
  EXPECT_GT(Rms(sound, 1, 9 * tenth, 10 * tenth), 5 * Rms(sound, 0, 9 * tenth, 10 * tenth)) << "at b, the right";
  const double middleLeft = Rms(sound, 0, 5 * tenth - 500, 5 * tenth + 500),
               middleRight = Rms(sound, 1, 5 * tenth - 500, 5 * tenth + 500);
  EXPECT_NEAR(middleLeft / middleRight, 1, 0.1) << "in the middle, both";
}

// The default curve crosses zero at 0 and near 3,14: a tick at each, over
// the tone; and below zero the timbre has overtones (a sine's crest factor
// is 1,41, the reedier wave's is lower).
TEST_F(Sound, TicksWhereYChangesSignAndSoundsOtherwiseBelowZero) {
  const model::PlotRecord& plot = Drawn("", "");
  const std::vector<int> changes = model::SignChanges(plot);
  ASSERT_EQ(changes.size(), 2u);
  for (const int i : changes) {
    EXPECT_LT(plot.Samples.YSample[i - 1].value() * plot.Samples.YSample[i].value(), 0) << i;
  }
  const model::StereoSound sound = model::CurveSound(plot);
  const std::vector<int> frames = model::SampleFrames(301);
  for (const int i : changes)
    EXPECT_GT(Peak(sound, frames[i], frames[i] + 100), 1.3 * Peak(sound, frames[i] - 400, frames[i] - 100)) << i;
  const auto crestOf = [&](int i) {
    const int from = frames[i], to = frames[i + 4];
    double peak = 0, sum = 0;
    for (int f = from; f < to; ++f) {
      const double v = sound.Samples[2 * f] + sound.Samples[2 * f + 1];
      peak = std::max(peak, std::abs(v));
      sum += v * v;
    }
    return peak / std::sqrt(sum / (to - from));
  };
  EXPECT_NEAR(crestOf(80), std::sqrt(2.0), 0.05) << "above zero, a sine";
  EXPECT_LT(crestOf(200), 1.3) << "below zero, another timbre";
  EXPECT_EQ(model::CurveSound(model::PlotRecord{}).Frames(), 0) << "nothing plotted, nothing to hear";
}

// A point's tone while following: short, at the point's pitch and place.
TEST_F(Sound, APointsToneIsItsPitchWhereItLies) {
  const model::PlotRecord& plot = Drawn("", "");
  const model::StereoSound tone = model::PointTone(plot, 300);
  EXPECT_NEAR(tone.Frames(), 0.12 * 44100, 1);
  EXPECT_GT(Rms(tone, 1, 0, tone.Frames()), 10 * std::max(Rms(tone, 0, 0, tone.Frames()), 1.0)) << "b: the right";
}

// The listener's speed and volume: the curve lasts the seconds asked for,
// from 1,5 to 12, and sounds at the level asked for; the keys step
// through them and stop at the ends.
TEST_F(Sound, LastsTheSecondsAskedForAtTheVolumeAskedFor) {
  const model::PlotRecord& plot = Drawn("", "");
  const model::StereoSound usual = model::CurveSound(plot);
  for (const double seconds : model::kSoundSpeeds)
    EXPECT_EQ(model::CurveSound(plot, {seconds, 100}).Frames(), std::lround(seconds * 44100)) << seconds;
  const auto peak = [](const model::StereoSound& s) { return Peak(s, 0, s.Frames()); };
  for (const int volume : model::kSoundVolumes)
    EXPECT_NEAR(peak(model::CurveSound(plot, {3, volume})), peak(usual) * volume / 100, 2 + peak(usual) * 0.002)
        << volume;
  EXPECT_NEAR(Peak(model::PointTone(plot, 150, {3, 50}), 0, 5000), Peak(model::PointTone(plot, 150), 0, 5000) / 2, 2);

  model::SoundSettings settings;
  for (int i = 0; i < 10; ++i)
    if (const auto faster = model::Slower(settings, false)) settings = *faster;
  EXPECT_EQ(settings.Seconds, 1.5) << "held at the fastest";
  EXPECT_FALSE(model::Slower(settings, false));
  for (int i = 0; i < 10; ++i)
    if (const auto louder = model::Louder(settings, true)) settings = *louder;
  EXPECT_EQ(settings.Volume, 150) << "held at the loudest, short of the full scale";
  EXPECT_EQ(model::SpeedSpoken({4.5, 100}, ","), "il grafico in 4,5 secondi");
  EXPECT_EQ(model::VolumeSpoken({3, 75}), "volume al 75 per cento");
}

// A plot cut short plays each of its samples where its x lies over
// [a, b]: its last sample, half way, sounds in both ears alike.
TEST_F(Sound, APlotCutShortPlaysEachSampleWhereItsXLies) {
  // exp(x) from 11300 to 11352: near the end the mapping onto the plot box
  // overflows, and the curve stops short of b.
  for (const auto& [box, text] :
       {std::pair{Box::P, "1"}, std::pair{Box::Q, "0"}, std::pair{Box::R, "0"}, std::pair{Box::W, "1"},
        std::pair{Box::L, "0"}, std::pair{Box::M, "0"}, std::pair{Box::A, "11300"}, std::pair{Box::B, "11352"}})
    model.SetText(box, text);
  model::UnseenSurface surface(827, 645);
  EXPECT_THROW(model.Draw(surface, ","), rt::ArithmeticFault);
  const int offered = model::OfferedSamples(model.Plot());
  ASSERT_GT(offered, 100);
  ASSERT_LT(offered, 301);
  const model::StereoSound sound = model::CurveSound(model.Plot());
  const int end = sound.Frames();
  const double left = Rms(sound, 0, end - 2000, end - 500), right = Rms(sound, 1, end - 2000, end - 500);
  // (the right ear over the left is tan(place * pi / 2): at b, all right)
  const auto ratioAt = [](int i) { return std::tan(i / 300.0 * 3.14159265358979 / 2); };
  EXPECT_LT(right / left, ratioAt(offered - 1) * 1.05) << "the last sample drawn sounds where its x lies, short of b";
  EXPECT_GT(right / left, ratioAt(offered - 6));
}

}  // namespace
