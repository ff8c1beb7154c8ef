#pragma once
// Test aid: while it lives, every message box is recorded instead of shown, and answered from a
// script of answers (then from the default answer).
#include "MessageService.h"

#include <QStringList>
#include <deque>

struct RecordedMessage {
    QString text;
    int buttons;
    int icon;
};

class MessageRecorder {
public:
    explicit MessageRecorder(int defaultAnswer = IDOK);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void Answer(int answer) { m_answers.push_back(answer); }
    QStringList Texts() const;
    const std::vector<RecordedMessage>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    int m_defaultAnswer;
    std::deque<int> m_answers;
    std::vector<RecordedMessage> m_messages;
    MessageHandler m_previous;
};
