#pragma once

namespace zindle {

// The named text styles of the window and the dialogs. The widgets map them onto the system
// font; the view rules only say which one a text uses.
enum class TextStyle {
    AppTitle, // the large "3D Zindle" under the header
    Title2,
    Headline,
    Body,
    Callout,
    Caption,
    Footnote,
};

} // namespace zindle
