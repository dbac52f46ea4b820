// The library at work, in the demos' transcript: every call that the
// program makes into quorvanev6.dll goes through its import table, where
// RecordLibraryCalls puts a recorder in front of each function the samples
// use. Each call is told as it returns, with its arguments and its result:
// "QVBackupFile("C:\...\accounts.txt") = 0". A question asked again and
// again with the same answer (the status bar's, at every idle moment) is
// told once, until its answer changes.
#pragma once

// Called once, before the program's first call into the library.
void RecordLibraryCalls();
