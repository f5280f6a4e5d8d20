/*
 * Holds fixed texts for unreadable preferences, a missing or unwritable log file and a missing
 * alarm program.
 */
#pragma once

// The messages the program shows while it reads the preferences file.

inline constexpr char kPreferencesNotReadAlert[] =
    "The Vapomon preferences could not be read correctly. All values are set to defaults.";

inline constexpr char kLogFileMissingAlert[] =
    "The previous file used to log ZOLM data does not exist. Please use the 'Logging' button to select another.";

inline constexpr char kLogFileNotWritableAlert[] =
    "The file used to log ZOLM data can't be written. Please use the 'Logging' button to select another.";

// The two literals join into one string; the blank ending the first keeps "select" and "another"
// apart.
inline constexpr char kAlarmProgramMissingAlert[] =
    "The previous external program executed on alarm doesn't exist. Please use the 'Alarms' button to select "
    "another.";
