// The command line's options: what they ask for, read from the
// arguments, and the help and version texts.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "image/ImageFormat.h"
#include "model/Boxes.h"
#include "model/Catalogue.h"

// What the command line asks for.
struct Request {
  bool Help = false, Version = false;
  // The texts given for the boxes of the window, in the options' order.
  std::vector<std::pair<model::Box, std::string>> Texts;
  int Width = model::kDefaultClient.Width, Height = model::kDefaultClient.Height;
  bool SizeGiven = false;
  bool Results = false;
  std::optional<std::string> Table, Export, Sound;
  bool Grid = false;  // the grid on the plot
  std::optional<image::ImageFormat> ExportFormat;
  double PixelRatio = 1;       // device pixels per pixel of the PNG exported
  double SoundSeconds = 3;     // the length of --sound's curve
  bool AnyValueGiven = false;  // an option with a value, of any kind
  // An output without a window is asked for.
  bool WithoutWindow() const { return Results || Table || Export || Sound; }
};

// The request of `argv`, or what is wrong with it (a usage error's text,
// without the program's name).
struct ReadRequest {
  Request Asked;
  std::string Error;
};
ReadRequest ReadCommandLine(int argc, char** argv);

std::string HelpText();
// The version, as GNU programs give it: name and version, copyright,
// licence, warranty.
std::string VersionText();
