#include "FormRender.h"

#include "FormTreeInput.h"

#include "formpicture/CodePageGuess.h"
#include "formpicture/FormLayout.h"
#include "formpicture/SvgSurface.h"

namespace tolvexc {
namespace {

// The code pages a form may use, made once for every thread.
const rtl::CodePage& FormCodePage(unsigned number)
{
    static const rtl::CodePage codePages[] = {
        rtl::CodePage::FromNumber(0),   rtl::CodePage::FromNumber(932), rtl::CodePage::FromNumber(936),
        rtl::CodePage::FromNumber(949), rtl::CodePage::FromNumber(950),
    };
    for (const auto& codePage : codePages) {
        if (codePage.Number() == number)
            return codePage;
    }
    return codePages[0];
}

}  // namespace

void RenderForm(rtl::TStream& input, rtl::TBufferedWriter& output, const Options& options,
                const rtl::CodePage& codePage)
{
    const formconv::TFormObject form = ReadFormTree(input, codePage, options.unicode);
    // Unless the user names one, the form's strings are read in the code
    // page its fonts tell, else in the default one where they are its text,
    // else as single bytes.
    const rtl::CodePage& stringCodePage =
        options.codePageGiven ? codePage : FormCodePage(formpicture::GuessCodePage(form, codePage.Number()));
    formpicture::TLayoutOptions layoutOptions;
    layoutOptions.dpi = options.dpi;
    layoutOptions.hideNonVisual = options.hideNonVisual;
    layoutOptions.showHidden = options.showHidden;
    output.Write(formpicture::RenderSvg(formpicture::LayOutForm(form, stringCodePage, layoutOptions)));
}

std::filesystem::path::string_type PictureFileName(const std::filesystem::path::string_type& formPath)
{
    return std::filesystem::path(formPath).replace_extension(".svg").native();
}

}  // namespace tolvexc
