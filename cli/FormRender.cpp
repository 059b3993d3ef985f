#include "FormRender.h"

#include "FormTreeInput.h"

#include "formpicture/FormLayout.h"
#include "formpicture/SvgSurface.h"

namespace tolvexc {

void RenderForm(rtl::TStream& input, rtl::TBufferedWriter& output, const Options& options,
                const rtl::CodePage& codePage)
{
    const formconv::TFormObject form = ReadFormTree(input, codePage, options.unicode);
    formpicture::TLayoutOptions layoutOptions;
    layoutOptions.dpi = options.dpi;
    layoutOptions.hideNonVisual = options.hideNonVisual;
    layoutOptions.showHidden = options.showHidden;
    output.Write(formpicture::RenderSvg(formpicture::LayOutForm(form, codePage, layoutOptions)));
}

std::filesystem::path::string_type PictureFileName(const std::filesystem::path::string_type& formPath)
{
    return std::filesystem::path(formPath).replace_extension(".svg").native();
}

}  // namespace tolvexc
