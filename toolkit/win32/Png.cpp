// PNG through Windows' own image codecs (WIC).
#include "toolkit/win32/Png.h"

#include <wincodec.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "runtime/Failure.h"
#include "toolkit/win32/LateLibraries.h"

namespace toolkit {
namespace {

// Releases a COM interface when it goes.
template <class Interface>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (pointer_) pointer_->Release();
  }
  // A copy would release the same reference twice.
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  Interface* operator->() const { return pointer_; }
  // For calls that hand back an interface with its reference already counted. A pointer held
  // before would be overwritten without a release, so a holder is filled only once.
  Interface** Out() { return &pointer_; }
  Interface* Get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

// Success codes other than S_OK pass as well.
void Check(HRESULT result) {
  if (FAILED(result)) throw rt::Failure("Cannot make the image. Windows' PNG codec refused it");
}

}  // namespace

std::string PngOf(const image::RgbImage& image, double ratio) {
  // Not put through Check: S_FALSE, for COM already started on this thread, still needs its
  // CoUninitialize, while a thread already in another mode gives a failure that must not be
  // balanced.
  const HRESULT com = late::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const bool started = SUCCEEDED(com);
  struct Uninitialize {
    bool started;
    ~Uninitialize() {
      if (started) late::CoUninitialize();
    }
  } uninitialize{started};
  // Declared after `uninitialize`, the holders release their interfaces before COM is shut down,
  // on a throw too.
  Com<IWICImagingFactory> factory;
  Check(late::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                               reinterpret_cast<void**>(factory.Out())));
  Com<IStream> stream;
  Check(late::CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()));
  Com<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out()));
  Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> options;
  Check(encoder->CreateNewFrame(frame.Out(), options.Out()));
  Check(frame->Initialize(options.Get()));
  Check(frame->SetSize(static_cast<UINT>(image.Width), static_cast<UINT>(image.Height)));
  // In dots per inch: a ratio of 1.5 gives 144.
  Check(frame->SetResolution(96 * ratio, 96 * ratio));
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  Check(frame->SetPixelFormat(&format));
  // SetPixelFormat may put another format it supports into `format`; the rows below fit 24-bit BGR
  // only.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) Check(E_FAIL);
  const UINT stride = static_cast<UINT>(image.Width) * 3;
  std::vector<BYTE> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.Height));
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      const std::uint32_t rgb = image.At(x, y);
      BYTE* pixel = &rows[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
      // Blue comes first: 0x112233 becomes the bytes 33 22 11.
      pixel[0] = static_cast<BYTE>(rgb);
      pixel[1] = static_cast<BYTE>(rgb >> 8);
      pixel[2] = static_cast<BYTE>(rgb >> 16);
    }
  Check(frame->WritePixels(static_cast<UINT>(image.Height), stride, static_cast<UINT>(rows.size()), rows.data()));
  // The frame has to be committed before the encoder; the PNG in the stream is complete only after
  // both.
  Check(frame->Commit());
  Check(encoder->Commit());
  HGLOBAL memory = nullptr;
  // The memory still belongs to the stream, so it is not freed here.
  Check(late::GetHGlobalFromStream(stream.Get(), &memory));
  // The memory block can be larger than the PNG, so the length is taken from the stream.
  STATSTG status{};
  Check(stream->Stat(&status, STATFLAG_NONAME));
  const void* bytes = GlobalLock(memory);
  std::string png(static_cast<const char*>(bytes), static_cast<std::size_t>(status.cbSize.QuadPart));
  GlobalUnlock(memory);
  return png;
}

}  // namespace toolkit
