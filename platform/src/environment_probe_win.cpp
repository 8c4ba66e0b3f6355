// The probe's steps on Windows: RtlGetVersion, the DXGI adapters and a
// Direct3D 11 hardware device. Every library is loaded at run time, so a
// machine without them still starts.
#ifdef _WIN32

#include "platform/environment_probe.h"

#include <windows.h>
#include <d3d11.h>
#include <dxgi.h>

#include "platform/startup_log.h"
#include "platform/text.h"

namespace platform {
namespace {

using RtlGetVersionFn = LONG(WINAPI*)(PRTL_OSVERSIONINFOW);
using CreateDxgiFactory1Fn = HRESULT(WINAPI*)(REFIID, void**);

// GetProcAddress answers a generic function pointer; going through void(*)()
// is the documented way to tell the compiler the cast is meant.
template <class Function>
Function LookUp(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

void LogWindowsVersion() {
  // ntdll is mapped into every Windows process, so a handle without a reference is enough and
  // nothing has to be freed.
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return;
  // RtlGetVersion reports the real version, while GetVersionEx may answer an older one, depending
  // on the program's manifest.
  const auto rtlGetVersion = LookUp<RtlGetVersionFn>(ntdll, "RtlGetVersion");
  if (rtlGetVersion == nullptr) return;
  RTL_OSVERSIONINFOW info{};
  // The size tells the system which form of the structure it may fill, so it must be set before
  // the call.
  info.dwOSVersionInfoSize = sizeof info;  // 276
  if (rtlGetVersion(&info) != 0) return;
  LogLine(WindowsVersionLine(info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber));
}

// Each early return logs its own reason, so the log shows whether the library, its entry point or
// the factory was at fault.
void LogGraphicsAdapters() {
  const HMODULE dxgi = ::LoadLibraryW(L"dxgi.dll");
  if (dxgi == nullptr) {
    LogLine("GPU: dxgi.dll nao pode ser carregada");
    return;
  }
  const auto createFactory = LookUp<CreateDxgiFactory1Fn>(dxgi, "CreateDXGIFactory1");
  if (createFactory == nullptr) {
    LogLine("GPU: CreateDXGIFactory1 indisponivel");
    ::FreeLibrary(dxgi);
    return;
  }
  IDXGIFactory1* factory = nullptr;
  const HRESULT created =
      createFactory(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory));
  if (FAILED(created) || factory == nullptr) {
    LogLine("GPU: falha ao criar a DXGI factory");
    ::FreeLibrary(dxgi);
    return;
  }
  for (UINT index = 0;; ++index) {
    IDXGIAdapter1* adapter = nullptr;
    if (factory->EnumAdapters1(index, &adapter) == DXGI_ERROR_NOT_FOUND) break;
    if (adapter == nullptr) continue;
    DXGI_ADAPTER_DESC1 desc{};
    // An adapter whose description cannot be read gets no line but is still released below. The
    // numbers in the log are DXGI's own, so they can then have a gap.
    if (SUCCEEDED(adapter->GetDesc1(&desc))) {
      LogLine(AdapterLine(index, ReplaceControlBytes(WideToUtf8(desc.Description)), desc.VendorId,
                          desc.DeviceId, static_cast<std::uint64_t>(desc.DedicatedVideoMemory),
                          (desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0));
    }
    adapter->Release();
  }
  // Has to come before the library is freed, because the code behind Release lives in dxgi.dll.
  factory->Release();
  ::FreeLibrary(dxgi);
}

void LogDirect3DSupport() {
  const HMODULE d3d11 = ::LoadLibraryW(L"d3d11.dll");
  if (d3d11 == nullptr) {
    LogLine("Direct3D: d3d11.dll ausente -> ANGLE so conseguiria WARP (software)");
    return;
  }
  const auto createDevice = LookUp<PFN_D3D11_CREATE_DEVICE>(d3d11, "D3D11CreateDevice");
  if (createDevice == nullptr) {
    LogLine("Direct3D: d3d11.dll sem D3D11CreateDevice");
    ::FreeLibrary(d3d11);
    return;
  }
  // One attempt at a hardware device for the given levels. Direct3DSupportLines decides whether to
  // call it a second time with a shorter list.
  const auto attempt = [createDevice](const std::vector<unsigned>& levels) {
    std::vector<D3D_FEATURE_LEVEL> asked;
    for (const unsigned level : levels) asked.push_back(static_cast<D3D_FEATURE_LEVEL>(level));
    ID3D11Device* device = nullptr;
    // Starts at 0, so a failed attempt does not report a stray level.
    D3D_FEATURE_LEVEL reached{};
    const HRESULT result = createDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, asked.data(),
                                        static_cast<UINT>(asked.size()), D3D11_SDK_VERSION, &device,
                                        &reached, nullptr);
    // The device only proves that creation works. It is released at once, so a second attempt
    // starts with none held.
    if (device != nullptr) device->Release();
    return DeviceAttempt{static_cast<std::int32_t>(result), static_cast<unsigned>(reached)};
  };
  // The attempts run inside this call, while d3d11.dll is still loaded; createDevice points into
  // the library and is invalid once it is freed.
  for (const std::string& line : Direct3DSupportLines(attempt)) LogLine(line);
  ::FreeLibrary(d3d11);
}

std::uint64_t TickMilliseconds() {
  // The 64-bit counter avoids the wrap of GetTickCount after about 49.7 days. It advances in steps
  // of roughly 10 to 16 ms, so a quick probe may be logged as 0 ms.
  return ::GetTickCount64();
}

}  // namespace

ProbeSteps DefaultProbeSteps() {
  ProbeSteps steps;
  // This step runs outside RunGuarded, and it returns without a line when the version cannot be
  // had.
  steps.logSystemVersion = LogWindowsVersion;
  steps.logGraphicsAdapters = LogGraphicsAdapters;
  steps.logGraphicsSupport = LogDirect3DSupport;
  steps.tickMilliseconds = TickMilliseconds;
  return steps;
}

}  // namespace platform

#endif  // _WIN32
