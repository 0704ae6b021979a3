#include "toolkit/qt/WindowWatcher.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace toolkit {
namespace {

// The X protocol's DestroyNotify event as it comes on the wire: code 17
// (the top bit set when another client sent it), the sequence number, the
// window it was reported to, and the window destroyed.
struct DestroyNotify {
  std::uint8_t code, unused;
  std::uint16_t sequence;
  std::uint32_t event, window;
};
constexpr std::uint8_t kDestroyNotify = 17;

}  // namespace

WindowWatcher::WindowWatcher(std::function<bool(WId)> ours, std::function<void()> destroyed)
    : ours_(std::move(ours)), destroyed_(std::move(destroyed)) {}

bool WindowWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  DestroyNotify notify;
  std::memcpy(&notify, message, sizeof notify);
  if ((notify.code & 0x7F) == kDestroyNotify && ours_(notify.window)) destroyed_();
  return false;
}

}  // namespace toolkit
