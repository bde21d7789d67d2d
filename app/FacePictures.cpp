/*
 * Lists the picture files of a folder by extension, sorted without regard to case and reduced to
 * bare file names. It also swaps one built-in face colour scheme for the other according to a
 * picture's mean brightness.
 */
#include "app/FacePictures.h"

#include "core/Paths.h"

#include <algorithm>
#include <cwctype>

namespace {

const wchar_t* const kPictureExtensions[] = {L".png", L".jpg", L".bmp", L".gif"};

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

bool IsPicture(const std::wstring& path)
{
    const std::wstring extension = Lower(GetFileExtension(path.c_str()));
    return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                       [&](const wchar_t* known) { return extension == known; });
}

} // namespace

bool SwitchSchemeForPicture(double luminance, FaceColors& colors)
{
    // A luminance of exactly 0.5 counts as dark. For example, 0.3 with colours equal to
    // kLightPictureScheme gives kDarkPictureScheme; once any colour differs from that scheme,
    // nothing changes.
    const bool dark = luminance <= 0.5;
    const FaceColors& from = dark ? kLightPictureScheme : kDarkPictureScheme;
    if (colors != from)
        return false;
    colors = dark ? kDarkPictureScheme : kLightPictureScheme;
    return true;
}

bool ListFacePictures(const std::wstring& folder, std::vector<std::wstring>& names)
{
    names.clear();
    std::vector<std::wstring> paths;
    if (!ListFiles(folder.c_str(), paths))
        return false;
    // Each path is paired with its lowered copy, so the sort orders by the lowered text first and
    // falls back to the original text for paths that differ only in case.
    std::vector<std::pair<std::wstring, std::wstring>> sorted; // (folded path, path)
    for (const std::wstring& path : paths)
        sorted.emplace_back(Lower(path), path);
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [folded, path] : sorted) {
        if (!IsPicture(path))
            continue;
        // Either kind of slash ends the folder part; a path with neither is kept whole.
        const size_t slash = path.find_last_of(L"\\/");
        names.push_back(slash == std::wstring::npos ? path : path.substr(slash + 1));
    }
    return true;
}

std::wstring WithBackslashes(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}
