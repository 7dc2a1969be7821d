/*
 * Fills one table of libarchive function pointers by name from the system library, once per
 * process, and hands every caller the same table. The entry points are looked up at run time by
 * SystemLibrary.
 */
#include "download/LibArchive.h"

#include "platform/SystemLibrary.h"

namespace zindle {

const LibArchive& LibArchive::get() {
    // The initialiser runs under the language's guard for local statics: simultaneous first
    // callers wait for one run, and an exception from it leaves the table unset, so the next call
    // starts over.
    static const LibArchive functions = [] {
        SystemLibrary library(QStringLiteral("archive"), ZINDLE_LIBARCHIVE_MAJOR);
        LibArchive f{};
        // Field and string must name the same function. Some share a signature, read_free and
        // write_free for one, so a mixed-up pair could go unnoticed by the type.
        library.bind(f.read_new, "archive_read_new");
        library.bind(f.read_free, "archive_read_free");
        library.bind(f.read_support_format_zip, "archive_read_support_format_zip");
        library.bind(f.read_open_filename, "archive_read_open_filename");
        library.bind(f.read_next_header, "archive_read_next_header");
        library.bind(f.read_data, "archive_read_data");
        library.bind(f.write_disk_new, "archive_write_disk_new");
        library.bind(f.write_free, "archive_write_free");
        library.bind(f.write_disk_set_options, "archive_write_disk_set_options");
        library.bind(f.write_header, "archive_write_header");
        library.bind(f.write_data_block, "archive_write_data_block");
        library.bind(f.write_finish_entry, "archive_write_finish_entry");
        library.bind(f.write_close, "archive_write_close");
        library.bind(f.error_string, "archive_error_string");
        library.bind(f.entry_pathname, "archive_entry_pathname");
        library.bind(f.entry_set_pathname, "archive_entry_set_pathname");
        library.bind(f.entry_hardlink, "archive_entry_hardlink");
        library.bind(f.entry_set_hardlink, "archive_entry_set_hardlink");
        library.bind(f.entry_filetype, "archive_entry_filetype");
        library.bind(f.entry_size, "archive_entry_size");
        library.bind(f.entry_size_is_set, "archive_entry_size_is_set");
        library.bind(f.entry_clone, "archive_entry_clone");
        library.bind(f.entry_free, "archive_entry_free");
        return f;
    }();
    return functions;
}

} // namespace zindle
