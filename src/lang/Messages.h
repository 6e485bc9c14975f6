#pragma once

#include "platform/Outcome.h"

#include <QString>
#include <QStringList>

class MainModule;

// Message labels: the texts of errors and refusals, with %1, %2, ... standing
// for the arguments.
enum MessageLabel : int {
    kLabelNotANumber = 790,
    kLabelNoVariablesDirectory = 1981,
    kLabelIniNotUpdated = 1982,
    kLabelLineBreak = 1983,
    kLabelUnencodable = 1984,
    kLabelNotOneAtom = 1985,
    kLabelPermissionDenied = 1986,
    kLabelCannotCreate = 1987,
    kLabelCannotWrite = 1988,
    kLabelLineUnwritable = 1989,
    kLabelNulCharacter = 1990,
    // velmor-vars: its messages, report headings and words.
    kLabelCannotRead = 3000,
    kLabelVariablesDirAbsent = 3001,
    kLabelUnknownDomain = 3002,
    kLabelUnknownCommand = 3003,
    kLabelMissingArgument = 3004,
    kLabelUnexpectedArgument = 3005,
    kLabelNotKeyValue = 3006,
    kLabelUnknownKey = 3007,
    kLabelNotEditable = 3008,
    kLabelMatchesNone = 3009,
    kLabelBadUserName = 3010,
    kLabelWritten = 3011,
    kLabelNothingWritten = 3012,
    kLabelOutOfBounds = 3013,
    kLabelRewritten = 3014,
    kLabelNoOptionWrites = 3015,
    kLabelNoOptionNothing = 3016,
    kLabelHiddenBySection = 3017,
    kLabelHiddenByKey = 3018,
    kLabelNotAnsiBytes = 3019,
    kLabelUtf8Text = 3020,
    kLabelProblemsFound = 3021,
    kLabelNoProblem = 3022,
    kLabelHeadingKey = 3023,
    kLabelHeadingValue = 3024,
    kLabelHeadingDefault = 3025,
    kLabelHeadingChanged = 3026,
    kLabelHeadingControl = 3027,
    kLabelYes = 3028,
    // Saves: files that lead out of the variables directory, a var.ini that
    // cannot be read.
    kLabelOutsideVariables = 3030,
    kLabelBadCurrentUser = 3031,
    kLabelReadDirectory = 3032,
    kLabelReadNotAFile = 3033,
    kLabelReadTooLarge = 3034,
    // velmor-vars check: a var.ini that is no settings file.
    kLabelNulBytes = 3035,
    kLabelNoSection = 3036,
    // velmor-vars diff, copy, export and import.
    kLabelNotAProfile = 3040,
    kLabelUnknownSection = 3041,
    kLabelPolicyEmptyValue = 3370,
    kLabelNotProfileLine = 3042,
    kLabelNoSettings = 3043,
    kLabelNoUserDirectory = 3044,
    kLabelHeadingCaption = 3045,
    kLabelHeadingDefaults = 3046,
    kLabelDifferences = 3047,
    kLabelNoDifference = 3048,
    kLabelDryRun = 3049,
    kLabelNothingToChange = 3050,
    kLabelWrittenInPart = 3051,
    kLabelNotTogether = 3052,
    kLabelNoUserToCopyTo = 3053,
    kLabelOnLine = 3054,
    kLabelHeadingUser = 3055,
    // velmor-vars: per-command options, dry runs, damaged files, system reasons, encodings.
    kLabelNotAnOptionOf = 3100,
    kLabelOptionNeedsValue = 3101,
    kLabelUnchanged = 3102,
    kLabelWouldWrite = 3103,
    kLabelWouldStay = 3104,
    kLabelOldToNew = 3105,
    kLabelRuleChanged = 3106,
    kLabelSkippedFolder = 3107,
    kLabelOnlySource = 3108,
    kLabelErrNoEntry = 3110,
    kLabelErrAccess = 3111,
    kLabelErrNotPermitted = 3112,
    kLabelErrNoSpace = 3113,
    kLabelErrReadOnly = 3114,
    kLabelErrNotDirectory = 3115,
    kLabelErrIsDirectory = 3116,
    kLabelErrLoop = 3117,
    kLabelEmptyVarIni = 3120,
    kLabelByteOrderMark = 3121,
    kLabelCutLine = 3122,
    kLabelLispMissing = 3123,
    kLabelLispDiffers = 3124,
    kLabelUnknownEncoding = 3130,
    kLabelSettingsNotAnsi = 3131,
    kLabelProfileEncoding = 3132,
    kLabelProfileBadEncoding = 3133,
    // velmor-vars lock, unlock, policy; set, import and check against the office's policy.
    kLabelHeadingLocked = 3150,
    kLabelLockedByOffice = 3151,
    kLabelLockedKey = 3152,
    kLabelWouldLock = 3153,
    kLabelSeatsTakePolicy = 3154,
    kLabelUnlockedKey = 3155,
    kLabelNotLocked = 3156,
    kLabelNoPolicy = 3157,
    kLabelPolicyEmpty = 3158,
    kLabelPolicyHeading = 3159,
    kLabelIniAgainstPolicy = 3160,
    kLabelLispAgainstPolicy = 3161,
    kLabelHeadingDomain = 3162,
    kLabelAlreadyLocked = 3163,
    // velmor-vars: the previous generation of a seat's files, and undo.
    kLabelPreviousNotKept = 3200,
    kLabelPreviousDamaged = 3201,
    kLabelPreviousFileMissing = 3202,
    kLabelNoPrevious = 3203,
    kLabelPreviousLacksDomain = 3204,
    kLabelPreviousHeading = 3205,
    kLabelRestored = 3206,
    kLabelRemovedNew = 3207,
    kLabelWouldRestore = 3208,
    kLabelWouldRemove = 3209,
    kLabelPreviousNotRemoved = 3210,
    kLabelCannotRemove = 3211,
    // The change log: a save whose log could not be written, velmor-vars log.
    kLabelLogNotWritten = 3180,
    kLabelLogBadDate = 3181,
    kLabelLogLine = 3182,
    kLabelLogSkipped = 3183,
    // velmor-vars: many seats at once.
    kLabelExcludedFolder = 3220,
    kLabelExcludedNothing = 3221,
    kLabelKeyOfNoDomain = 3222,
    kLabelHeadingUserColumn = 3223,
    kLabelSeatDifferences = 3225,
    kLabelSeatsReported = 3226,
    kLabelHeadingLanguage = 3227,
    kLabelHeadingFromDefault = 3228,
    kLabelHeadingFromPolicy = 3229,
    kLabelCreated = 3230,
    kLabelWouldCreate = 3231,
    kLabelSeatExists = 3232,
    kLabelNotNewSeatName = 3233,
    kLabelUserCount = 3234,
    // One rule for every value written, whichever path writes it.
    kLabelValueTooLong = 3350,
    // velmor-variables at start: an unknown option, a missing velmor.ini.
    kLabelUnknownStartOption = 3400,
    kLabelInstallSettingsMissing = 3401,
    kLabelInstallSettingsFolder = 3402,
    kLabelInstallSettingsTitle = 3403,
    kLabelInstallSettingsUnreadable = 3404,
    // A user's files stay in the user's folder: links out of it refused.
    kLabelLinkOutsideUser = 3300,
    kLabelUserFolderLink = 3301,
    // The dialogs' context menus: back to the default or the value at opening.
    kLabelRestoreDefault = 2980,
    kLabelRestoreOpening = 2981,
    kLabelRestoreTabDefaults = 2982,
    kLabelRestoreTabOpening = 2983,
    kLabelDiffersFromDefault = 2984,
    kLabelChecked = 2985,
    kLabelUnchecked = 2986,
    // The dialogs: a setting the office locks, a policy they cannot read.
    kLabelSetByOffice = 3360,
    kLabelPolicyUnreadable = 3361,
};

// text with each %1 to %9 replaced by the argument of that number, in one
// pass (an argument that itself holds "%2" stays as it is); a number without
// an argument stays as written.
QString FillArguments(const QString &text, const QStringList &args);

// The English text of a message label compiled into the program, used when
// no language file gives the label (empty for a label that is no message).
QString FallbackText(int label);

// Label n of the current language with its arguments, or its English text
// when the language files lack it.
QString MessageText(MainModule &m, int label, const QStringList &args = {});

// A failure told by a label; its message is the English text.
Outcome LabelledFailure(int label, const QStringList &args, const QString &variable = {});

// What to show the user for an outcome: its label's text in the current
// language, or its message when it has no label.
QString OutcomeText(MainModule &m, const Outcome &outcome);
