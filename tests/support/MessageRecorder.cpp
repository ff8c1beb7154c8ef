/*
 * Puts a lambda that captures this object in as the message handler and restores the previous one
 * on destruction, so nested recorders must be destroyed in the reverse order of their creation.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder(int defaultAnswer)
    : m_defaultAnswer(defaultAnswer)
{
    m_previous = SetMessageHandler([this](const QString& text, int buttons, int icon) {
        m_messages.push_back({text, buttons, icon});
        if (m_answers.empty())
            return m_defaultAnswer;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageRecorder::~MessageRecorder()
{
    SetMessageHandler(std::move(m_previous));
}

QStringList MessageRecorder::Texts() const
{
    QStringList texts;
    for (const RecordedMessage& m : m_messages)
        texts << m.text;
    return texts;
}
