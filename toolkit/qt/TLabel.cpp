#include "toolkit/TLabel.h"

#include <QPainter>
#include <QWidget>

#include "toolkit/TForm.h"
#include "toolkit/qt/Accessible.h"
#include "toolkit/qt/FormWidgets.h"
#include "toolkit/qt/QtBridge.h"

namespace toolkit {

struct TLabel::Native {
  AccessibleStandIn* standIn;  // owned by the client area
};

TLabel::TLabel(TForm& form, std::string name, TBounds bounds, std::string caption, TColor color, TFont font)
    : TControl(form, std::move(name), bounds, color, std::move(font)),
      caption_(std::move(caption)),
      native_(std::make_unique<Native>(
          Native{new AccessibleStandIn(ClientOf(form), QAccessible::StaticText, ToQRect(form.Scaled(Bounds())),
                                       QString::fromStdString(caption_))})) {
  native_->standIn->show();
}

TLabel::~TLabel() = default;

void TLabel::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  native_->standIn->setVisible(visible);
  form_.ControlsChanged();
}

void TLabel::Repaint() { ClientOf(form_)->repaint(ToQRect(form_.Scaled(Bounds()))); }

// Does not look at visible_: the caller decides whether a hidden label is left out.
void TLabel::PaintOnClient(ClientPainter& client) const {
  QPainter& painter = client.Painter;
  const QRect box = ToQRect(form_.Scaled(Bounds()));
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.fillRect(box, ToQColor(Color()));
  const QString caption = QString::fromStdString(caption_);
  // The labels keep their laid-out sizes; a caption wider than its label
  // in the fallback font is condensed to fit rather than cut.
  painter.setFont(FittedFont(ToQFont(Font(), form_.TextHeight()), caption, box.width()));
  painter.setPen(ToQColor(Font().Color));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
  painter.restore();
}

}  // namespace toolkit
