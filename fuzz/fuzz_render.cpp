// Whatever form the readers accept, binary (a resource entry or a bare
// stream) or text, is laid out and drawn as SVG without a crash, and the SVG
// is well-formed XML. The form is drawn twice: as stored, and scaled to
// another resolution with the hidden controls shown, since scaling and the
// dimmed controls take their own paths through the layout.
//
// The strings are read in the code page the form's fonts tell, as the
// render command reads them.
#include "FuzzInput.h"

#include "formconv/FormTree.h"
#include "formpicture/CodePageGuess.h"
#include "formpicture/FormLayout.h"
#include "formpicture/SvgSurface.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<formconv::TFormObject> ReadForm(std::string_view bytes)
{
    std::optional<formconv::TFormObject> form;
    rtl::TMemoryStream input(bytes);
    Converts([&] {
        if (bytes.starts_with("\xFF"))
            form = formconv::ResourceFormToTree(input);
        else if (bytes.starts_with("TPF0"))
            form = formconv::BinaryFormToTree(input);
        else
            form = formconv::TextFormToTree(input, FuzzCodePage(), formconv::TFormStyle::Classic);
    });
    return form;
}

const rtl::CodePage& StringCodePage(const formconv::TFormObject& form)
{
    static const rtl::CodePage codePages[] = {
        rtl::CodePage::FromNumber(0),   rtl::CodePage::FromNumber(932), rtl::CodePage::FromNumber(936),
        rtl::CodePage::FromNumber(949), rtl::CodePage::FromNumber(950),
    };
    const unsigned number = formpicture::GuessCodePage(form, FuzzCodePage().Number());
    for (const auto& codePage : codePages) {
        if (codePage.Number() == number)
            return codePage;
    }
    return codePages[0];
}

void Check(const formconv::TFormObject& form, const formpicture::TLayoutOptions& options)
{
    const std::string svg = formpicture::RenderSvg(formpicture::LayOutForm(form, StringCodePage(form), options));
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(svg.data(), svg.size());
    if (!parsed || !document.child("svg")) {
        std::fprintf(stderr, "the SVG is not well-formed: %s at %td\n%s\n", parsed.description(), parsed.offset,
                     svg.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<formconv::TFormObject> form = ReadForm(FuzzBytes(data, size));
    if (!form)
        return 0;
    Check(*form, {});
    formpicture::TLayoutOptions scaled;
    scaled.dpi = 144;
    scaled.showHidden = true;
    Check(*form, scaled);
    return 0;
}
