// The main window: its 34 controls bound to the window model, and the
// handlers of the user's commands.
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
#include "model/reading/Sound.h"
#include "model/reading/Zoom.h"
#include "toolkit/TForm.h"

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
  class View;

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

  // "Copia grafico": the plot on the clipboard, PNG and SVG.
  void CopyPlotClick();
  // "Salva grafico…": PNG, SVG or PDF, as the name's suffix or the filter says.
  void SavePlotClick();
  // "Stampa…": the print dialog, the plot filling the page.
  void PrintPlotClick();
  // "Copia valori": the table of values as tab-separated text.
  void CopyValuesClick();
  // "Salva valori…": the table of values as CSV.
  void SaveValuesClick();
  // "Copia coordinate": x and y under the pointer where the menu opened.
  void CopyCoordinatesClick();
  // "Ingrandisci" and "Riduci": the interval narrowed to 0.8 of it, or
  // widened by 1.25, around its middle, and drawn.
  void ZoomInClick();
  void ZoomOutClick();
  // "Indietro": a and b as they were before the last zoom, and drawn.
  void ZoomBackClick();
  // "Sposta a sinistra" and "a destra": the interval moved a tenth of its
  // span, and drawn.
  void MoveLeftClick();
  void MoveRightClick();
  // "Segui la curva": the marker on a sample, moved by the keys and the
  // pointer, until Escape, a click beside the plot or a new draw.
  void FollowCurveClick();
  // "Vai a x…": the marker on the curve at an x the user types.
  void GoToXClick();
  // "Mostra la griglia": ticks, numbers and grid on the plot, or not.
  void ShowGridClick();
  // "Ascolta il grafico": the curve as sound, or the sound stopped.
  void ListenClick();
  // The plot's menu, from the keyboard wherever the focus is.
  void PlotMenuClick();

 public:
  // The curve is being followed, on the model's sample.
  bool Following() const { return model_.Following().Active(); }
  // The grid is shown on the plots drawn.
  bool GridShown() const { return model_.GridShown(); }

 private:
  // A draw as "DISEGNA" makes it, by `draw`, then what follows every draw:
  // the plot's commands set, the outcome said to screen readers.
  void DrawBy(const std::function<void(model::PlotSurface& surface, std::string_view separator)>& draw);
  // A zoom to `interval`, if there is one.
  void ZoomTo(const std::optional<model::IntervalTexts>& interval);
  // The interval scaled by `factor` around the abscissa `centre`.
  void ZoomAround(rt::Raw centre, rt::Raw factor);

  // The plot's pointer: a drag across the plot box chooses the interval,
  // one with Shift or the middle button moves it, the wheel over it zooms
  // around the abscissa under the pointer; while following the curve the
  // pointer over it moves the marker.
  void SetUpPointer();
  bool PressedOnPlot(int x, int y, toolkit::TDrag kind);
  void DraggedOnPlot(int x);
  void ReleasedOnPlot(int x);
  bool WheelOnPlot(int x, int y, int delta);
  void HoveredOnPlot(int x, int y);

  // Following the curve: the marker where the model's trace is, or none
  // once it ended; a key taken while following or while the curve's
  // sound plays (Escape stops the sound first); its end.
  void ShowTraceMarker();
  // Following from the trace's place on: its keys taken, the focus on the
  // plot, the point shown and said.
  void StartFollowing();
  bool TraceKey(toolkit::TForm::TKey key);
  void Moved(std::optional<int> from);
  void EndFollowing();
  // The interval moved a tenth of its span (`direction` -1 or +1) while
  // following, the marker staying near the point it was on.
  void MoveFollowing(int direction);
  // V, L, + or -: the sound's speed or volume a step on, said.
  void ChangeSound(toolkit::TForm::TKey key);
  // The window follows the model: a trace the model ended (a draw, a
  // change of a or b) leaves no marker and takes no more keys.
  void FollowModel();

  // A button of the layout, captioned from the commands' table.
  toolkit::TButton& AddCommandButton(model::Command command, std::string name, toolkit::TBounds bounds,
                                     toolkit::TFont font, int tabOrder, toolkit::TCursor cursor);
  // An edit control that shows `box` (and is shown as the model has it).
  toolkit::TEdit& AddBox(model::Box box, std::string name, toolkit::TBounds bounds, toolkit::TColor color,
                         toolkit::TFont font, int tabOrder);
  void ShowBoxes(std::span<const model::BoxView> changed);
  // A menu entry of the plot area, with its shortcut, run by `handler`.
  void AddMenuCommand(model::Command command, void (TForm1::*handler)());
  void AddPlotMenu();
  // Names and descriptions for screen readers, in Italian like the window.
  void DescribeForScreenReaders();
  // The plot's entries are enabled when something is plotted, the value
  // entries when the plot was drawn to its end.
  void UpdatePlotCommands();
  // The plot's frame in the window's content: the last plot's, or where
  // the next would go.
  canvas::PixelRect PlotBoxInContent() const;
  // The client point (x, y) lies inside that frame.
  bool OverPlotBox(int x, int y) const;

  model::WindowModel model_;
  model::SoundSettings sound_;  // as the listener set it, while the program runs
  int dragStart_ = 0;           // where a drag on the plot began, in the content
  toolkit::TDrag dragKind_ = toolkit::TDrag::Select;
  std::array<toolkit::TEdit*, model::kBoxes.size()> boxControls_{};
  std::array<toolkit::TButton*, model::kCommandTexts.size()> buttons_{};  // by command; none for menu entries
  std::array<int, model::kCommandTexts.size()> menuEntries_{};            // by command; -1 for buttons
};

// The one main window.
extern TForm1* Form1;
