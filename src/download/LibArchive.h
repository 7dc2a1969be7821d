#pragma once

#include <archive.h>
#include <archive_entry.h>

namespace zindle {

// The libarchive functions the unpacker uses, from the library opened on first use (see
// SystemLibrary).
struct LibArchive {
    decltype(&archive_read_new) read_new;
    decltype(&archive_read_free) read_free;
    decltype(&archive_read_support_format_zip) read_support_format_zip;
    decltype(&archive_read_open_filename) read_open_filename;
    decltype(&archive_read_next_header) read_next_header;
    decltype(&archive_read_data) read_data;
    decltype(&archive_write_disk_new) write_disk_new;
    decltype(&archive_write_free) write_free;
    decltype(&archive_write_disk_set_options) write_disk_set_options;
    decltype(&archive_write_header) write_header;
    decltype(&archive_write_data_block) write_data_block;
    decltype(&archive_write_finish_entry) write_finish_entry;
    decltype(&archive_write_close) write_close;
    decltype(&archive_error_string) error_string;
    decltype(&archive_entry_pathname) entry_pathname;
    decltype(&archive_entry_set_pathname) entry_set_pathname;
    decltype(&archive_entry_hardlink) entry_hardlink;
    decltype(&archive_entry_set_hardlink) entry_set_hardlink;
    decltype(&archive_entry_filetype) entry_filetype;
    decltype(&archive_entry_size) entry_size;
    decltype(&archive_entry_size_is_set) entry_size_is_set;
    decltype(&archive_entry_clone) entry_clone;
    decltype(&archive_entry_free) entry_free;

    // Opens the library the first time; throws a PlatformError when it cannot be opened or
    // lacks one of the functions (the next call tries again).
    static const LibArchive& get();
};

} // namespace zindle
