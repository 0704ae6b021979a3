// The main window: its 34 controls, the computation state it owns, and
// the handlers of the user's commands.
#pragma once

#include <string>

#include "curves/Sampling.h"
#include "toolkit/Form.h"

class TForm1 : public toolkit::TForm, public curves::CurveState {
 public:
  TForm1();

  // In creation order.
  toolkit::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
      *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
  toolkit::TEdit *Edit1, *Edit2;
  toolkit::TButton *Button1, *Button2;
  toolkit::TEdit *Edit3, *Edit4;
  toolkit::TButton* Button3;
  toolkit::TEdit *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12, *Edit13;

  // "DISEGNA": reads the boxes, samples the chosen curve, shows the
  // extremes and draws the plot.
  void Button1Click();
  // "Esci": asks the application to quit.
  void Button2Click();
  // "Svuota": erases the plot and empties every box.
  void Button3Click();
  // A change of a or b: the results shown no longer hold.
  void Edit1Change();
  void Edit2Change();

 private:
  // The six coefficient boxes, in the order p, q, r, w, L, M.
  toolkit::TEdit* CoefficientBox(int index) const;
  void SetCoefficientBoxesVisible(bool visible);
  void HideResults();
};

// The one main window.
extern TForm1* Form1;
