/*
 * Runs the dialogs and drive exchanges that set, change or clear a parameter password. Both
 * commands choose a station and read the drive's lock state first, and that state decides the
 * branch. Writes go through SendPassword, which shows its own message on failure, so its callers
 * just stop. After an existing password has been sent the lock state is read again, because a
 * normal reply does not prove that the number was the right one.
 */
#include "PasswordCommands.h"

#include "DriveRegisters.h"
#include "FrameState.h"
#include "InverterLink.h"
#include "LinkLoss.h"
#include "LinkTexts.h"
#include "MessageService.h"
#include "ModbusFrames.h"
#include "PasswordChecks.h"
#include "ResourceSet.h"
#include "StringIds.h"

namespace {
// One password write; false after its message: the link result's text, or refusalText when the
// drive answers with another function byte.
bool SendPassword(CFrameState& frame, quint8 station, const QString& password, unsigned refusalText)
{
    quint8 request[kWriteSingleLength] = {};
    quint8 reply[kWriteReplyLength] = {};
    BuildPasswordFrame(station, PasswordValue(password), request);
    // Without a link the write counts as ERR_COMM and takes the same path as a failed transaction.
    const ErrType result = frame.Link()
                               ? frame.Link()->SendCommandDelayed(request, kWriteSingleLength, reply, kWriteReplyLength)
                               : ERR_COMM;
    if (result != ERR_OK) {
        ShowLinkFailure(LinkResultText(result));
        return false;
    }
    // The drive answered but refused, so this is a plain message and not a link failure.
    if (IsExceptionReply(reply, kFuncWriteSingle)) {
        ShowMessage(LoadString(refusalText), MB_OK);
        return false;
    }
    return true;
}

// A new password takes two writes of the same number.
bool SendNewPassword(CFrameState& frame, quint8 station, const QString& password)
{
    // The second write goes out only if the first succeeded, so a failure shows one message, not
    // two.
    return SendPassword(frame, station, password, IDS_SET_PASSWORD_FAILURE)
           && SendPassword(frame, station, password, IDS_SET_PASSWORD_FAILURE);
}

// A callback that is not set counts as cancelled. *station is written only on success and takes
// the low byte of the chosen number.
bool ChooseStation(const PasswordDialogs& dialogs, quint8* station)
{
    int chosen = -1;
    if (!dialogs.chooseStation || !dialogs.chooseStation(&chosen))
        return false;
    *station = quint8(chosen);
    return true;
}
} // namespace

quint16 BuildPasswordFrame(quint8 station, quint16 value, quint8* frame)
{
    BuildWriteSingleRequest(station, REG_PASSWORD, value, frame);
    // The CRC lies in the frame low byte first, so the bytes 0x34 0x12 are put together again as
    // 0x1234.
    return quint16(frame[6] | frame[7] << 8);
}

void RunPasswordSet(CFrameState& frame, const PasswordDialogs& dialogs)
{
    quint8 station = 0;
    bool locked = false;
    // A cancelled dialog needs no message and a failed read has shown its own, so both simply end
    // the command.
    if (!ChooseStation(dialogs, &station) || !frame.ReadPasswordState(station, &locked))
        return;
    if (!locked) {
        QString password;
        if (dialogs.enterNewPassword && dialogs.enterNewPassword(&password))
            SendNewPassword(frame, station, password);
        return;
    }
    QString oldPassword;
    QString newPassword;
    // Both passwords are asked for before anything is written, so cancelling here leaves the drive
    // as it was.
    if (!dialogs.changePassword || !dialogs.changePassword(&oldPassword, &newPassword))
        return;
    if (!SendPassword(frame, station, oldPassword, IDS_DISABLE_PASSWORD_ERROR)
        || !frame.ReadPasswordState(station, &locked))
        return;
    // The old password did not unlock the drive. Going on would be useless, since a new number
    // becomes the password only while the drive is unlocked.
    if (locked) {
        ShowMessage(LoadString(IDS_DISABLE_PASSWORD_ERROR), MB_OK);
        return;
    }
    // The result can be dropped: nothing follows, and a failure has already been shown.
    SendNewPassword(frame, station, newPassword);
}

void RunPasswordClear(CFrameState& frame, const PasswordDialogs& dialogs)
{
    quint8 station = 0;
    bool locked = false;
    if (!ChooseStation(dialogs, &station) || !frame.ReadPasswordState(station, &locked))
        return;
    if (!locked) {
        ShowMessage(LoadString(IDS_NO_PASSWORD), MB_OK);
        return;
    }
    QString password;
    // The conditions run left to right and stop at the first that fails: dialog, write, then a
    // fresh read, so locked below is the state after the write.
    if (!dialogs.enterPassword || !dialogs.enterPassword(&password)
        || !SendPassword(frame, station, password, IDS_SET_PASSWORD_FAILURE)
        || !frame.ReadPasswordState(station, &locked))
        return;
    if (locked)
        ShowMessage(LoadString(IDS_DISABLE_PASSWORD_ERROR), MB_OK);
}
