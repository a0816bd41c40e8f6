#pragma once

#include <QString>
#include <QStringView>

class QSqlDatabase;

// The find dialogs take patterns in the old desktop database's LIKE syntax, which SQLite's own LIKE and
// GLOB do not speak. The whole value must match the whole pattern, without regard to case:
//   *        any run of characters, including none
//   ?        any one character
//   #        any one digit 0-9
//   [abc]    one character of the list; [a-z] is a range; [!abc] one character not in the list
//            ('!' only counts first); '-' first or last in the list is itself
//   [*] [?] [#] [[]  the character itself
//   []       matches nothing of the value (zero characters)
//   [        without a closing ']' is itself
// Everything else matches itself. Characters are Unicode code points compared after simple case
// folding; both texts are brought to composed form first, so an accented letter typed one way matches
// the same letter stored the other way. A range whose ends are reversed ([z-a]) matches no character,
// and [!] (an empty list, negated) matches any one character.
// The matcher never backtracks more than once per value character and pattern position, so any
// pattern costs at most value length x pattern length.
bool JetLikeMatch(QStringView value, QStringView pattern);

// Registers JETLIKE(value, pattern) on a SQLite connection: 1 or 0, NULL when either argument is NULL.
// Numbers are matched through their text form. Every connection the programs open calls this once
// after opening. Returns false, with a text in *error, when the connection is not an open SQLite one
// or SQLite refuses the function.
bool RegisterJetLike(QSqlDatabase &db, QString *error = nullptr);
