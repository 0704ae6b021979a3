// The main window: its controls at their places, the plot's menu, the
// draw and the window's own commands. The plot's reading features have
// files of their own beside it (PlotPointer, Following, PlotCommands).
#include "ui/Unit1.h"

#include "MainIcon.xpm"  // rendered from data/icons/grafici.svg
#include "model/Catalogue.h"
#include "model/Descriptions.h"
#include "plot/Plot.h"
#include "runtime/Failure.h"
#include "toolkit/TApplication.h"
#include "ui/PlotCommands.h"
#include "ui/PlotExport.h"

// Lays out the main window, ties its boxes to the model and routes buttons, menu entries and plot
// gestures to the code that does the work. Typed text goes from an edit control into the model,
// and the model's changes come back through ShowBoxes. Draws asked for by the button or by the
// pointer meet in DrawBy, which updates the plot's commands however the draw ends. Commands are
// found through tables indexed by command or box, which the constructor must fill before anything
// looks a control or entry up. The global pointer stays null until code elsewhere sets it.
TForm1* Form1 = nullptr;

namespace {

using namespace toolkit;

const TFont kWindowFont{"MS Sans Serif", -11, clNavy, false};

// Bold unless told otherwise; Edit5 and Edit10 are the two controls that pass false.
TFont Big(TColor color, bool bold = true) { return {"MS Sans Serif", -19, color, bold}; }

// Runs as the argument of the base class constructor, before model_ and the other members exist,
// so it may use nothing of the form itself.
TFormSpec MainWindow() {
  TFormSpec spec;
  spec.Caption = "Grafici";
  spec.Left = 6;
  spec.Top = 86;
  spec.Width = model::kWindowSize.Width;
  spec.Height = model::kWindowSize.Height;
  spec.Color = clOlive;
  spec.Font = kWindowFont;
  spec.Visible = true;
  spec.Icon = MAINICON;
  return spec;
}

}  // namespace

// The members are built in the header's order: model_, pointer_, follower_. The callbacks given to
// pointer_ name follower_, which does not exist yet at that point. That works because they capture
// only `this` and reach follower_ when called, so none of them may run before construction has got
// past follower_.
TForm1::TForm1()
    : TForm(MainWindow()),
      pointer_(*this, model_, [this](const ui::PlotDraw& draw) { DrawBy(draw); },
               {[this] {
                  // With no curve being followed there is nothing to end, so follower_ is left
                  // alone.
                  if (Following()) follower_.End();
                },
                [this](int x, int y) { follower_.Hovered(x, y); }}),
      follower_(*this, model_, pointer_) {
  // The layout, in creation order.
  Label1 = &AddLabel("Label1", {536, 8, 121, 24}, "Kelvandrupino", clSilver, Big(clRed));
  Label2 = &AddLabel("Label2", {360, 32, 392, 24}, "GRAFICO di  FUNZIONI nel dominio  [a,b]", clSilver, Big(clRed));
  Label3 = &AddLabel("Label3", {16, 184, 24, 24}, "a=", clSilver, Big(clRed));
  Label4 = &AddLabel("Label4", {16, 216, 25, 24}, "b=", clSilver, Big(clRed));
  Label5 = &AddLabel("Label5", {24, 352, 60, 24}, "Ymin=", clSilver, Big(clRed));
  Label6 = &AddLabel("Label6", {24, 480, 65, 24}, "Ymax=", clSilver, Big(clRed));
  Label7 = &AddLabel("Label7", {32, 105, 35, 24}, "1..4", clSilver, Big(clRed));
  Label8 = &AddLabel("Label8", {16, 56, 960, 24}, model::FamilyLegend(), clSilver, Big(clRed));
  Label9 = &AddLabel("Label9", {8, 80, 59, 24}, "Scegli", clSilver, Big(clRed));
  Label10 = &AddLabel("Label10", {16, 424, 65, 24}, "per X=", clSilver, Big(clBlue));
  Label11 = &AddLabel("Label11", {16, 296, 65, 24}, "per X=", clSilver, Big(clBlue));
  Label12 = &AddLabel("Label12", {80, 96, 25, 24}, "p=", clSilver, Big(clRed));
  Label13 = &AddLabel("Label13", {288, 96, 25, 24}, "q=", clSilver, Big(clRed));
  Label14 = &AddLabel("Label14", {512, 96, 25, 24}, "r=", clSilver, Big(clRed));
  Label15 = &AddLabel("Label15", {624, 96, 28, 24}, "w=", clSilver, Big(clRed));
  Label16 = &AddLabel("Label16", {576, 88, 12, 13}, "L?", clOlive, kWindowFont);
  Label17 = &AddLabel("Label17", {192, 96, 24, 24}, "L=", clSilver, Big(clRed));
  Label18 = &AddLabel("Label18", {392, 96, 33, 24}, "M=", clSilver, Big(clRed));
  // Tab orders form one sequence over edits and buttons together, 0 here up to 15 at Edit13, in
  // creation order. A control inserted in between means renumbering those after it.
  Edit1 = &AddBox(model::Box::A, "Edit1", {40, 176, 81, 32}, clSilver, Big(clRed), 0);
  Edit2 = &AddBox(model::Box::B, "Edit2", {40, 208, 81, 32}, clSilver, Big(clRed), 1);
  Button1 = &AddCommandButton(model::Command::Draw, "Button1", {24, 248, 97, 33}, Big(clRed), 2, TCursor::crHelp);
  Button2 = &AddCommandButton(model::Command::Quit, "Button2", {24, 576, 57, 25}, Big(clMaroon), 3, TCursor::crHSplit);
  Edit3 = &AddBox(model::Box::YMin, "Edit3", {16, 376, 81, 32}, clSilver, Big(clRed), 4);
  Edit4 = &AddBox(model::Box::YMax, "Edit4", {16, 504, 81, 32}, clSilver, Big(clRed), 5);
  Button3 = &AddCommandButton(model::Command::Clear, "Button3", {16, 544, 73, 25}, Big(clMaroon), 6, TCursor::crDrag);
  Edit5 = &AddBox(model::Box::Choice, "Edit5", {32, 128, 33, 32}, clSilver, Big(clRed, false), 7);
  Edit6 = &AddBox(model::Box::XAtYMax, "Edit6", {16, 448, 81, 32}, clSilver, Big(clBlue), 8);
  Edit7 = &AddBox(model::Box::XAtYMin, "Edit7", {16, 320, 81, 32}, clSilver, Big(clBlue), 9);
  Edit8 = &AddBox(model::Box::P, "Edit8", {104, 88, 81, 32}, clBlue, Big(clYellow), 10);
  Edit9 = &AddBox(model::Box::Q, "Edit9", {312, 88, 73, 32}, clBlue, Big(clYellow), 11);
  Edit10 = &AddBox(model::Box::R, "Edit10", {536, 88, 81, 32}, clBlue, Big(clYellow, false), 12);
  Edit11 = &AddBox(model::Box::W, "Edit11", {648, 88, 65, 32}, clBlue, Big(clYellow), 13);
  Edit12 = &AddBox(model::Box::L, "Edit12", {216, 88, 65, 32}, clBlue, Big(clYellow), 14);
  Edit13 = &AddBox(model::Box::M, "Edit13", {424, 88, 73, 32}, clBlue, Big(clYellow), 15);
  EndCreation();

  // Bound only now that AddBox has run for the boxes: ShowBoxes dereferences the entries of
  // boxControls_, which are null until then.
  model_.Bind([this](std::span<const model::BoxView> changed) { ShowBoxes(changed); });
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  AddPlotMenu();
  pointer_.Attach();
  // Needs the buttons and the edits in place, since it reaches them through the two lookup tables.
  DescribeForScreenReaders();
}

toolkit::TButton& TForm1::AddCommandButton(model::Command command, std::string name, TBounds bounds, TFont font,
                                           int tabOrder, TCursor cursor) {
  TButton& button = AddButton(std::move(name), bounds, std::string(model::TextOf(command).Caption), std::move(font),
                              tabOrder, cursor);
  // Lets Button, and through it Run, find the control by command. Slots of commands without a
  // button stay null.
  buttons_[model::IndexOf(command)] = &button;
  return button;
}

toolkit::TEdit& TForm1::AddBox(model::Box box, std::string name, TBounds bounds, TColor color, TFont font,
                               int tabOrder) {
  // The control starts as visible as the model has its box, because the model is not yet bound and
  // could not report it.
  TEdit& edit = AddEdit(std::move(name), bounds, color, std::move(font), tabOrder, model_.Visible(box));
  boxControls_[model::IndexOf(box)] = &edit;
  // What the user types goes to the model.
  edit.OnChange = [this, box, &edit] {
    // The model must have the new text before the follower is brought in line with it. The
    // captured `edit` refers to the control itself, not to a local of this method, so the handler
    // stays valid as long as the control does.
    model_.Typed(box, edit.Text());
    follower_.FollowModel();
  };
  return edit;
}

void TForm1::ShowBoxes(std::span<const model::BoxView> changed) {
  // Two passes: visibility is settled for the whole batch before the first text is shown.
  for (const model::BoxView& box : changed) EditOf(box.Which).SetVisible(box.Visible);
  for (const model::BoxView& box : changed) EditOf(box.Which).ShowText(box.Text);
}

void TForm1::DescribeForScreenReaders() {
  // The window says how its plot is read, wherever the focus is.
  DescribeWindow("Grafici di funzioni. " + model::ReadingKeys());
  // The boxes and buttons are named after their painted captions.
  for (model::Box box : model::kBoxes) {
    const model::SpokenText text = model::SpokenBox(box);
    EditOf(box).SetAccessibleText(text.Name, text.Description);
  }
  // The table also lists menu commands, which have no control; without the HasButton test, Button
  // would dereference a null slot.
  for (const model::CommandText& command : model::kCommandTexts)
    if (model::HasButton(command.Which))
      Button(command.Which).SetAccessibleText(std::string(command.Caption), std::string(command.Description));
}

void TForm1::AddMenuCommand(model::Command command, std::function<void()> handler) {
  const model::CommandText& text = model::TextOf(command);
  // Keeps the number that Add returns, the handle for enabling, checking and executing the entry
  // later. The last field is true for ShowGrid alone, the one entry whose check mark this window
  // sets.
  menuEntries_[model::IndexOf(command)] =
      Commands().Add({std::string(text.Caption), std::string(text.Shortcut), std::string(text.Description),
                      std::move(handler), command == model::Command::ShowGrid});
}

void TForm1::AddPlotMenu() {
  // The array starts as zeros, which could be taken for an entry's number; -1 marks the commands
  // that get no entry, such as the buttons.
  menuEntries_.fill(-1);
  using model::Command;
  AddMenuCommand(Command::CopyPlot, [this] { ui::CopyPlot(*this, model_); });
  AddMenuCommand(Command::SavePlot, [this] { ui::SavePlot(*this, model_); });
  AddMenuCommand(Command::PrintPlot, [this] { ui::PrintPlot(model_); });
  AddMenuCommand(Command::CopyValues, [this] { ui::CopyValues(model_); });
  AddMenuCommand(Command::SaveValues, [this] { ui::SaveValues(model_); });
  AddMenuCommand(Command::CopyCoordinates, [this] { ui::CopyCoordinates(*this, model_); });
  AddMenuCommand(Command::ZoomIn, [this] { pointer_.ZoomIn(); });
  AddMenuCommand(Command::ZoomOut, [this] { pointer_.ZoomOut(); });
  AddMenuCommand(Command::ZoomBack, [this] { pointer_.ZoomBack(); });
  AddMenuCommand(Command::MoveLeft, [this] { pointer_.Move(-1); });
  AddMenuCommand(Command::MoveRight, [this] { pointer_.Move(+1); });
  AddMenuCommand(Command::FollowCurve, [this] { follower_.FollowCurve(); });
  AddMenuCommand(Command::GoToX, [this] { follower_.GoToX(); });
  AddMenuCommand(Command::ShowGrid, [this] { ShowGridClick(); });
  AddMenuCommand(Command::Listen, [this] { follower_.Listen(); });
  // The plot's menu, from the keyboard wherever the focus is.
  AddMenuCommand(Command::PlotMenu, [this] { OpenContextMenuFromKeyboard(); });
  // Looks numbers up at the moment of the call, so the entries must have been added before the
  // menu list below is built. It captures only `this`, and the menu callback keeps its own copy.
  const auto entry = [this](model::Command command) { return menuEntries_[model::IndexOf(command)]; };
  // "Copia coordinate" copies the point under the pointer: only where the
  // pointer is over the part of the frame that values map onto.
  Commands().SetContextMenu(
      [this](int x, int y) { return ui::OnPlotFrame(*this, model_.Plot(), x, y); },
      {entry(model::Command::CopyPlot), entry(model::Command::SavePlot), entry(model::Command::PrintPlot), -1,
       entry(model::Command::CopyValues), entry(model::Command::SaveValues), -1, entry(model::Command::CopyCoordinates),
       -1, entry(model::Command::ZoomIn), entry(model::Command::ZoomOut), entry(model::Command::ZoomBack),
       entry(model::Command::MoveLeft), entry(model::Command::MoveRight), -1, entry(model::Command::FollowCurve),
       entry(model::Command::GoToX), entry(model::Command::ShowGrid), entry(model::Command::Listen)},
      [this, entry](int x, int y) {
        // Decided for each place the menu is opened at, and it overrides the plot-wide setting
        // made by UpdatePlotCommands until that runs again.
        Commands().SetEnabled(entry(model::Command::CopyCoordinates), PointUnder(x, y).has_value());
      });
  // From the keyboard the menu opens at the plot's middle.
  Commands().SetContextMenuAnchor([this] {
    const canvas::PixelRect box = ui::PlotFrameInContent(*this, model_.Plot());
    // The frame is in content coordinates, so the scroll position is taken off to get a place in
    // the client area. With Left 100, Right 500 and ScrollX 40, x is 600 / 2 - 40 = 260.
    return std::pair{(box.Left + box.Right) / 2 - ScrollX(), (box.Top + box.Bottom) / 2 - ScrollY()};
  });
  SetToolTip([this](int x, int y) {
    // (while following, the marker's label says where the point is)
    if (Following()) return std::string();
    const std::optional<model::PlotPoint> point = PointUnder(x, y);
    // Off the plot there is no point, and the tip is an empty string.
    return point ? model::CoordinatesToolTip(*point, toolkit::DecimalSeparator()) : std::string();
  });
  // Gives the entries their first state; it reads menuEntries_, so it has to come after they are
  // added.
  UpdatePlotCommands();
}

// Recomputes everything from the model and keeps no state of its own, so it can be called after
// any change. A new command that depends on the plot needs its line here, or it keeps the state it
// was last given.
void TForm1::UpdatePlotCommands() {
  using model::Command;
  for (Command command : {Command::CopyPlot, Command::SavePlot, Command::PrintPlot, Command::CopyCoordinates})
    Commands().SetEnabled(menuEntries_[model::IndexOf(command)], model_.PlotCommandsOn());
  for (Command command : {Command::CopyValues, Command::SaveValues})
    Commands().SetEnabled(menuEntries_[model::IndexOf(command)], model_.ValueCommandsOn());
  for (Command command : {Command::ZoomIn, Command::ZoomOut})
    Commands().SetEnabled(menuEntries_[model::IndexOf(command)], model_.ZoomOn());
  // Has a condition of its own, apart from the one that zooming in, zooming out and moving share.
  Commands().SetEnabled(menuEntries_[model::IndexOf(Command::ZoomBack)], model_.ZoomBackOn());
  for (Command command : {Command::MoveLeft, Command::MoveRight})
    Commands().SetEnabled(menuEntries_[model::IndexOf(command)], model_.ZoomOn());
  for (Command command : {Command::FollowCurve, Command::GoToX, Command::Listen})
    Commands().SetEnabled(menuEntries_[model::IndexOf(command)], model_.TraceOn());
  // The follower also catches up here, so whoever changes the plot and calls this method need not
  // call it separately.
  follower_.FollowModel();
  // For screen readers, the plot area is an image that says what it shows,
  // and the keys that read it.
  DescribeImage(ui::PlotFrameInContent(*this, model_.Plot()), ui::kPlotTitle,
                model::PlotDescription(model_.Plot(), toolkit::DecimalSeparator()) + ". " + model::ReadingKeys());
}

std::optional<model::PlotPoint> TForm1::PointUnder(int x, int y) const {
  return ui::PlotPointAt(*this, model_.Plot(), x, y);
}

void TForm1::Start(const model::WindowStart& start) {
  for (const auto& [box, text] : start.Texts) model_.SetText(box, text);
  // A width of zero or less keeps the size the window already has, and the height is then ignored
  // too.
  if (start.ClientWidth > 0) SetClientSize(start.ClientWidth, start.ClientHeight);
  if (start.Grid) {
    // This form takes no surface and so draws nothing; the flag is in place for the draw requested
    // below. The check mark is separate from the model and has to be set by hand.
    model_.SetGridShown(true);
    Commands().SetChecked(menuEntries_[model::IndexOf(model::Command::ShowGrid)], true);
  }
  // (drawn for the client area that the window keeps once placed)
  if (start.Draw) WhenPlaced([this] { Button1Click(); });
}

// Dereferences without a test: the box must have been given its control by AddBox.
toolkit::TEdit& TForm1::EditOf(model::Box box) const { return *boxControls_[model::IndexOf(box)]; }

// Valid only for commands with a button, since the slot of a menu command is null. Run and
// DescribeForScreenReaders ask HasButton first.
toolkit::TButton& TForm1::Button(model::Command command) const { return *buttons_.at(model::IndexOf(command)); }

void TForm1::Run(model::Command command) {
  if (model::HasButton(command))
    Button(command).Click();
  else
    Commands().Execute(menuEntries_[model::IndexOf(command)]);
}

bool TForm1::Enabled(model::Command command) const {
  // The test for a button comes first, so the -1 held for button commands is not passed on to the
  // menu.
  return model::HasButton(command) || Commands().Enabled(menuEntries_[model::IndexOf(command)]);
}

namespace {

// Runs at the end of a command, whatever its end: the plot's menu follows
// what the command left on the window.
template <class Update>
class AtTheEnd {
 public:
  explicit AtTheEnd(Update update) : update_(update) {}
  // Runs on a normal return and while an exception unwinds alike. A destructor is noexcept by
  // default, so an update that throws would end the program.
  ~AtTheEnd() { update_(); }
  // A copy would run the update a second time.
  AtTheEnd(const AtTheEnd&) = delete;
  AtTheEnd& operator=(const AtTheEnd&) = delete;

 private:
  Update update_;
};

}  // namespace

void TForm1::DrawBy(const ui::PlotDraw& draw) {
  // Declared before the surface, hence destroyed after it: the commands are updated once the
  // drawing surface is gone. If the draw throws, the announcement is skipped but this update still
  // happens.
  const AtTheEnd update([this] { UpdatePlotCommands(); });
  ui::FormSurface view(*this);
  draw(view, toolkit::DecimalSeparator());
  // Drawn to its end: what the boxes now show is said (a failure says
  // itself in its box).
  Announce(model::DrawOutcome(model_.Plot(), toolkit::DecimalSeparator()));
}

void TForm1::Button1Click() {
  // Passes the model's full draw to the path that pointer_ uses for its own draws, so both end
  // with the same update and announcement.
  DrawBy([this](model::PlotSurface& surface, std::string_view separator) { model_.Draw(surface, separator); });
}

void TForm1::Button2Click() { toolkit::Application->Terminate(); }

void TForm1::Button3Click() {
  // Every windowed control repainted in creation order, then the window
  // itself, which removes the plot; then the model forgets the plot and
  // empties every box.
  for (const auto& component : Components())
    if (component->Windowed()) component->Repaint();
  Repaint();
  model_.Clear();
  // Must follow Clear, because the commands' states are read from the plot the model holds.
  UpdatePlotCommands();
}

void TForm1::ShowGridClick() {
  const AtTheEnd update([this] { UpdatePlotCommands(); });
  ui::FormSurface view(*this);
  // Given a surface, this form can draw the plot again with the new setting, unlike the one used
  // in Start.
  model_.SetGridShown(!model_.GridShown(), view, toolkit::DecimalSeparator());
  // Read back from the model rather than toggled, so the check mark cannot drift from the real
  // setting.
  Commands().SetChecked(menuEntries_[model::IndexOf(model::Command::ShowGrid)], model_.GridShown());
  follower_.ShowTraceMarker();  // over the plot drawn again
}
