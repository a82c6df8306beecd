#pragma once
// The memo file "备忘录.txt": loaded once at start, saved whole, with an
// optional dated backup of the previous file. A file that could not be read
// is never replaced, one whose bytes the memo would not write back the same
// is copied aside once before the first save, and one that changed on disk
// since it was loaded or saved is replaced only when the save says so. A
// file too large to edit is only ever added to.
#include <QByteArray>
#include <QString>
#include <memory>

#include "core/text/date_time_text.h"
#include "io/file_stamp.h"
#include "io/memo_lines.h"
#include "io/program_dir.h"
#include "io/read_file.h"

namespace zanpo {

class MemoFile {
 public:
  static constexpr const char* kFileName = "备忘录.txt";
  static constexpr const char* kOriginalName = "备忘录(原文件).txt";

  explicit MemoFile(ProgramDir directory);

  // Beyond this an editor takes seconds to fill and then answers typing
  // slowly, so the memo opens read-only.
  static constexpr qint64 kMaxEditableBytes = qint64{16} << 20;

  struct Loaded {
    FileRead::Outcome outcome = FileRead::Outcome::Missing;
    QString text;  // empty unless Read and editable
    // Read and longer than kMaxEditableBytes: the memo as its lines, and no text.
    std::shared_ptr<MemoLines> lines;
  };
  // The memo text: GB18030, or UTF-8 after a UTF-8 byte-order mark. Unreadable
  // also when the bytes could not be converted. After Unreadable every save
  // is refused; after a text that does not encode back to the same bytes, the
  // first save keeps the original (see keepOriginal). A memo too large to edit
  // is never saved, only appended to.
  Loaded load();

  // The next save first copies the file as it is to originalPath(); for a
  // text that the editor showing it would change.
  void keepOriginal() { keepOriginal_ = true; }

  enum class Saved {
    Written,
    WrittenOriginalKept,
    Failed,
    RefusedUnreadable,
    RefusedChangedOnDisk,
    RefusedReadOnly,
    // append: the file of an editable memo is not as it was last read or
    // written (or its original is still to be kept); nothing was written.
    NeedsWholeSave,
  };
  // Writes `text` (as GB18030, nothing added) in place of the memo file. With
  // `backup`, the file as it was is first kept as
  // "备忘录(<date-time text of now>--备份).txt"; when there is no file yet or a
  // backup of that second exists already, no backup is made and the save goes
  // on. The whole save runs under the lock "备忘录.txt.lock", which the load
  // takes too. A file that changed since it was loaded or last saved (another
  // copy of the program saved it, say) is replaced only with
  // `replaceChanged`. On Failed and the refusals the previous file is
  // untouched.
  Saved save(const QString& text, bool backup, const LocalDateTime& now, bool replaceChanged = false);
  // Adds `bytes`, already in the file's encoding, at the end of the memo
  // file, byte for byte, under the same lock; the backup as with save.
  // Appending costs about as much as writing the file, where a save also
  // encodes the whole text. A memo too large to edit is added to as its file
  // is now; an editable one only while its file is as it was last read or
  // written, else NeedsWholeSave. Refused after Unreadable.
  Saved append(const QByteArray& bytes, bool backup, const LocalDateTime& now);

  QString path() const;
  QString backupPath(const LocalDateTime& moment) const;
  // Where the original went, once it was kept: "备忘录(原文件).txt", or with a
  // number when that name was taken.
  QString originalPath() const { return originalPath_; }

 private:
  bool copyOriginal();

  ProgramDir directory_;
  // The file as this memo last loaded or saved it.
  FileStamp known_;
  bool unreadable_ = false;
  bool readOnly_ = false;
  bool keepOriginal_ = false;
  QString originalPath_;
};

}  // namespace zanpo
