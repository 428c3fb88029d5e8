// Game-record browser (directories and ".sgf" files) and the file-name
// editor for saving.
#ifndef GP2X_HND_FMGR_H
#define GP2X_HND_FMGR_H

#include <string>
#include <vector>

enum { HND_PATH_MAX = 1023, HND_BROWSER_ROWS = 18 };

// 1 when dir + "/" + name opens as a directory ("." and ".." excluded).
int isDirectory(const std::string& dir, const std::string& name);

// The entries the browser lists for a directory, in directory order: the
// subdirectories and the files whose names end in ".sgf".
std::vector<std::string> hnd_fmgr_list(const std::string& path);

// Largest game record that is loaded: far more than any game with its
// comments, little enough for the handheld's memory.
enum { HND_RECORD_MAX_BYTES = 1 << 20 };

// Reads a game record's text.  Only a regular file (a link to one is
// followed) of at most HND_RECORD_MAX_BYTES is read: a FIFO or a device
// would block the program or never end.  Returns true with the text, or
// false with the reason in why.
bool hnd_fmgr_read_record(const std::string& path, std::string* text, std::string* why);

// The browser: 0 with the chosen file's full path, 1 when cancelled.
int hnd_file_request(std::string* result, const std::string& start);

// The name of the next save, "SAVE" at start.
extern std::string fmgr_save_filename;

// The name editor: 0 with the file name to write (name + ".sgf" in the
// working directory), 2 when cancelled.
int hnd_fmgr_edit_name(std::string* file_name);

#endif
