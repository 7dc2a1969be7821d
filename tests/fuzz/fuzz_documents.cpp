// The README's first sentence (read as Markdown and as reStructuredText) and the licence summary
// on arbitrary files: the input up to its first NUL byte is the README, the rest the licence.
#include "project/ProjectInspector.h"
#include "project/ProjectText.h"

#include "FuzzScratch.h"

using namespace zindle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype split = bytes.indexOf('\0');
    const QString root = fuzz::freshFolder(QStringLiteral("documents"));
    fuzz::writeFile(root + QStringLiteral("/README.md"), split < 0 ? bytes : bytes.left(split));
    if (split >= 0)
        fuzz::writeFile(root + QStringLiteral("/LICENSE"), bytes.mid(split + 1));
    const QString readme = ProjectInspector::readReadme(root);
    for (const auto format : {ProjectInspector::ReadmeFormat::Markdown,
                              ProjectInspector::ReadmeFormat::ReStructuredText})
        fuzz::require(ProjectInspector::firstSentence(readme, format).size() <=
                      ProjectText::maxLineLength + 1);
    fuzz::require(!ProjectInspector::licenseSummary(root).isEmpty());
    return 0;
}
