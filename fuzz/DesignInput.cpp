/*
 * Takes one text through the whole life of a form. The root element picks the form class, the text
 * is registered as that class's design, and creating the form then reads it. The form is laid out
 * and painted once into a small memory buffer, then disposed of. PrepareDesignInput has to run
 * first, since it installs the platform and the control classes that building relies on.
 */
#include "fuzz/DesignInput.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Registration.h"
#include "platform/rtl/Class.h"
#include "platform/rtl/Resources.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindow.h"
#include "platform/ui/PlatformServices.h"
#include "screens/lycliente.h"
#include "screens/lyempleados.h"
#include "screens/lyempresa.h"
#include "shell/multi1.h"

namespace {

// A phone that never runs a delayed call or a frame: the input is drawn once, by hand.
class TQuietPlatform final : public TPlatformServices {
public:
    TDeviceInfo Device() const override {
        TDeviceInfo d;
        d.ScreenSize = {411, 914};
        d.Scale = 2;
        return d;
    }
    int64_t Now() const override { return 0; }
    void RequestFrame() override {}
    void PostDelayed(uint32_t, std::function<void()>) override {}
};

// A small window in memory: big enough to draw something of every control, small enough to be quick.
class TBufferSurface final : public TWindowSurface {
public:
    static constexpr int Width = 96, Height = 160;
    bool Lock(const TPixelRect&, TPixelBuffer& out) override {
        // The last value is the row length in bytes: 96 pixels of 4 bytes make 384.
        out = TPixelBuffer{reinterpret_cast<unsigned char*>(FPixels.data()), Width, Height, Width * 4};
        return true;
    }
    void Post() override {}

private:
    std::vector<uint32_t> FPixels = std::vector<uint32_t>(size_t(Width) * Height, 0xFFFFFFFFu);
};

// Parses the text only to learn its root's name. Text that does not parse, or whose root is none
// of these forms, falls through to TForm1.
const TClass& RootClass(std::string_view text) {
    static const TClass* const Forms[] = {&TForm1::ClassInfo, &Tempresa::ClassInfo, &Tcliente::ClassInfo,
                                          &Templeados::ClassInfo};
    pugi::xml_document doc;
    if (doc.load_buffer(text.data(), text.size(), pugi::parse_minimal, pugi::encoding_utf8))
        for (const TClass* c : Forms)
            if (SameText(doc.document_element().name(), c->Name())) return *c;
    return TForm1::ClassInfo;
}

}  // namespace

void PrepareDesignInput() {
    // Static, because the services are handed over by pointer and must outlive this call.
    static TQuietPlatform platform;
    SetPlatformServices(&platform);
    RegisterControlClasses();
}

void ReadDesignInput(std::string_view text) {
    const TClass& cls = RootClass(text);
    // Registered last, so it is the design the class finds.
    TResourceRegistration design(cls.Name(), "input.xml", text.data(), text.size());
    Ref<TComponent> component = TComponent::CreateInstance(cls, nullptr);
    auto* form = static_cast<TForm*>(component.Get());
    {
        // The inner block ends the window, and the surface it owns, before the form it shows is
        // disposed of.
        TFormWindow window(form, std::make_unique<TBufferSurface>());
        window.SetSize(TBufferSurface::Width, TBufferSurface::Height, 2);
        window.InvalidateAll();
        window.Paint();
    }
    form->DisposeOf();
}
