// The window's commands by meaning, with the texts the user meets: the
// caption a button or a menu entry shows, the shortcut, and what a screen
// reader says the command does. The layout, the menus and the screen
// reader's names all read this one table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace model {

// The three buttons, then the plot area's menu.
enum class Command {
  Draw,
  Quit,
  Clear,
  CopyPlot,
  SavePlot,
  PrintPlot,
  CopyValues,
  SaveValues,
  CopyCoordinates,
  ZoomIn,
  ZoomOut,
  ZoomBack,
  MoveLeft,
  MoveRight,
  FollowCurve,
  GoToX,
  ShowGrid,
  Listen,
  PlotMenu
};

struct CommandText {
  Command Which;
  std::string_view Caption;
  std::string_view Shortcut;     // empty for none
  std::string_view Description;  // what it does, for screen readers
};

// In the order of Command. No shortcut is a key an edit box uses: Ctrl+C,
// V, X, A, Z, Y and friends stay theirs.
inline constexpr std::array<CommandText, 19> kCommandTexts{{
    {Command::Draw, "DISEGNA", "", "disegna il grafico e ne mostra gli estremi"},
    {Command::Quit, "Esci", "", "chiude il programma"},
    {Command::Clear, "Svuota", "", "cancella il grafico e svuota le caselle"},
    {Command::CopyPlot, "Copia grafico", "Ctrl+Shift+C", "copia il grafico come immagine"},
    {Command::SavePlot, "Salva grafico\u2026", "Ctrl+S", "salva il grafico in PNG, SVG o PDF"},
    {Command::PrintPlot, "Stampa\u2026", "Ctrl+P", "stampa il grafico"},
    {Command::CopyValues, "Copia valori", "Ctrl+Shift+T", "copia la tabella dei valori"},
    {Command::SaveValues, "Salva valori\u2026", "Ctrl+Shift+S", "salva la tabella dei valori in CSV"},
    {Command::CopyCoordinates, "Copia coordinate", "", "copia x e y del punto sotto il puntatore"},
    {Command::ZoomIn, "Ingrandisci", "Ctrl++", "restringe l'intervallo attorno al suo centro e ridisegna"},
    {Command::ZoomOut, "Riduci", "Ctrl+-", "allarga l'intervallo attorno al suo centro e ridisegna"},
    {Command::ZoomBack, "Indietro", "Alt+Left",
     "torna all'intervallo di prima dell'ultimo ingrandimento o spostamento"},
    // (keys that no desktop's window manager and no edit box takes)
    {Command::MoveLeft, "Sposta a sinistra", "Ctrl+Shift+PgDown",
     "sposta l'intervallo a sinistra di un decimo e ridisegna"},
    {Command::MoveRight, "Sposta a destra", "Ctrl+Shift+PgUp", "sposta l'intervallo a destra di un decimo e ridisegna"},
    {Command::FollowCurve, "Segui la curva", "Ctrl+Shift+F",
     "segue la curva punto per punto: frecce, Pagina su e gi\u00f9, Inizio e Fine; Su il massimo, Gi\u00f9 il minimo; "
     "Z il prossimo cambio di segno, Shift+Z il precedente; X va a una x; Shift+frecce spostano l'intervallo; "
     "Ctrl+C copia il punto; Esc per finire"},
    {Command::GoToX, "Vai a x\u2026", "", "segna il punto della curva alla x che scrivi, e ne dice la y"},
    {Command::ShowGrid, "Mostra la griglia", "Ctrl+Shift+G", "mostra o nasconde tacche, numeri e griglia sugli assi"},
    {Command::Listen, "Ascolta il grafico", "Ctrl+Shift+L",
     "suona la curva in tre secondi: l'altezza del suono segue y, il suono va da sinistra a destra con x; "
     "V pi\u00f9 veloce, L pi\u00f9 lento, + e - il volume; Esc per fermare"},
    {Command::PlotMenu, "Menu del grafico", "Ctrl+Shift+M", "apre il menu del grafico, dove sia il cursore"},
}};

constexpr std::size_t IndexOf(Command command) { return static_cast<std::size_t>(command); }
constexpr const CommandText& TextOf(Command command) { return kCommandTexts[IndexOf(command)]; }

constexpr bool InCommandOrder() {
  for (std::size_t i = 0; i < kCommandTexts.size(); ++i)
    if (IndexOf(kCommandTexts[i].Which) != i) return false;
  return true;
}
static_assert(InCommandOrder(), "the table lists the commands in the order of Command");

// The commands have buttons of their own; the others are menu entries
// (the plot's menu itself a shortcut alone).
constexpr bool HasButton(Command command) { return IndexOf(command) <= IndexOf(Command::Clear); }

}  // namespace model
