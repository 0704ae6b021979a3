// The main window: its 34 controls bound to the window model, the plot's
// menu, and the handlers of its own commands; choosing the interval on
// the plot (ui/PlotPointer.h), following the curve (ui/Following.h) and
// taking the plot out of the window (ui/PlotCommands.h) are their own.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "model/Boxes.h"
#include "model/WindowCommands.h"
#include "model/WindowModel.h"
#include "model/WindowStart.h"
#include "model/reading/PlotCoordinates.h"
#include "toolkit/TForm.h"
#include "ui/Following.h"
#include "ui/PlotBox.h"
#include "ui/PlotPointer.h"

class TForm1 : public toolkit::TForm {
 public:
  TForm1();

  // Starts as the command line asks: the texts set in their boxes, the
  // client size, and a draw as if "DISEGNA" were pressed once the window
  // is placed (a failure shows its box).
  void Start(const model::WindowStart& start);

  // The edit control that shows `box`.
  toolkit::TEdit& EditOf(model::Box box) const;
  // The button of "DISEGNA", "Esci" or "Svuota".
  toolkit::TButton& Button(model::Command command) const;
  // Runs a command as the user would: clicks its button, or runs its menu
  // entry (nothing while the entry is off).
  void Run(model::Command command);
  // A menu entry is on (a button always is).
  bool Enabled(model::Command command) const;

  // The boxes' texts, the computation state and the plot on the window,
  // with the samples it came from: what the plot area's menu copies,
  // saves and prints. The edit controls show its boxes.
  const model::WindowModel& Model() const { return model_; }

  // The x and y that the client pixel (x, y) stands for in the plot on the
  // window, at the scroll position of the moment.
  std::optional<model::PlotPoint> PointUnder(int x, int y) const;

 private:
  // ---- the controls, in creation order (the layout's own names) ----
  // Painted texts: credit, title, the tags of the boxes, the range hint of
  // the choice, the legend of the four families, and the stray "L?".
  toolkit::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
      *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
  // The interval: a and b.
  toolkit::TEdit *Edit1, *Edit2;
  // The commands "DISEGNA" and "Esci".
  toolkit::TButton *Button1, *Button2;
  // The results Ymin and Ymax, hidden until a draw shows them.
  toolkit::TEdit *Edit3, *Edit4;
  // The command "Svuota".
  toolkit::TButton* Button3;
  // The choice of family (1 to 4); the results x at Ymax and x at Ymin;
  // the coefficients p, q, r, w, L, M.
  toolkit::TEdit *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12, *Edit13;

  // "DISEGNA": reads the boxes, samples the chosen curve, shows the
  // extremes and draws the plot.
  void Button1Click();
  // "Esci": asks the application to quit.
  void Button2Click();
  // "Svuota": erases the plot and empties every box.
  void Button3Click();
  // "Mostra la griglia": ticks, numbers and grid on the plot, or not.
  void ShowGridClick();

 public:
  // The curve is being followed, on the model's sample.
  bool Following() const { return model_.Following().Active(); }
  // The grid is shown on the plots drawn.
  bool GridShown() const { return model_.GridShown(); }

 private:
  // A draw as "DISEGNA" makes it, by `draw`, then what follows every draw:
  // the plot's commands set, the outcome said to screen readers.
  void DrawBy(const ui::PlotDraw& draw);

  // A button of the layout, captioned from the commands' table.
  toolkit::TButton& AddCommandButton(model::Command command, std::string name, toolkit::TBounds bounds,
                                     toolkit::TFont font, int tabOrder, toolkit::TCursor cursor);
  // An edit control that shows `box` (and is shown as the model has it).
  toolkit::TEdit& AddBox(model::Box box, std::string name, toolkit::TBounds bounds, toolkit::TColor color,
                         toolkit::TFont font, int tabOrder);
  void ShowBoxes(std::span<const model::BoxView> changed);
  // A menu entry of the plot area, with its shortcut, run by `handler`.
  void AddMenuCommand(model::Command command, std::function<void()> handler);
  void AddPlotMenu();
  // Names and descriptions for screen readers, in Italian like the window.
  void DescribeForScreenReaders();
  // The plot's entries are enabled when something is plotted, the value
  // entries when the plot was drawn to its end.
  void UpdatePlotCommands();

  model::WindowModel model_;
  ui::PlotPointer pointer_;
  ui::Follower follower_;
  std::array<toolkit::TEdit*, model::kBoxes.size()> boxControls_{};
  std::array<toolkit::TButton*, model::kCommandTexts.size()> buttons_{};  // by command; none for menu entries
  std::array<int, model::kCommandTexts.size()> menuEntries_{};            // by command; -1 for buttons
};

// The one main window.
extern TForm1* Form1;
