/*
 * Setters that store the new value first and emit the field's signal after it, so a slot that
 * reads the getter already sees the new value. Where the value can be compared, an equal one
 * returns early without a signal, which lets the model's work write the same value repeatedly.
 * Where it cannot, the signal may come without a real change.
 */
#include "model/ModelFields.h"

namespace zindle {

void ModelFields::setState(AppState state) {
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void ModelFields::setProgress(std::optional<double> progress) {
    // Two absent values are equal, but absent and 0.0 differ: going from no progress to 0.0 emits
    // the signal.
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void ModelFields::setProgressText(const QString& text) {
    if (m_progressText == text)
        return;
    m_progressText = text;
    Q_EMIT progressTextChanged();
}

void ModelFields::setInfo(std::optional<ProjectInfo> info) {
    // ProjectInfo has no equality: every assignment is a change.
    m_info = std::move(info);
    Q_EMIT infoChanged();
}

void ModelFields::setDownloadSizeText(std::optional<QString> text) {
    if (m_downloadSizeText == text)
        return;
    m_downloadSizeText = std::move(text);
    Q_EMIT downloadSizeTextChanged();
}

void ModelFields::setFailureReport(std::optional<QString> report) {
    if (m_failureReport == report)
        return;
    m_failureReport = std::move(report);
    Q_EMIT failureReportChanged();
}

void ModelFields::setGameEnding(std::optional<GameEnding> ending) {
    // GameEnding has no equality: every assignment but absent to absent is a change.
    if (!m_gameEnding && !ending)
        return;
    m_gameEnding = std::move(ending);
    Q_EMIT gameEndingChanged();
}

void ModelFields::setSetupNote(const QString& note) {
    if (m_setupNote == note)
        return;
    m_setupNote = note;
    Q_EMIT setupNoteChanged();
}

void ModelFields::setInstallRecord(std::optional<InstallRecord> record) {
    // InstallRecord has no equality: every assignment but absent to absent is a change.
    if (!m_installRecord && !record)
        return;
    m_installRecord = std::move(record);
    Q_EMIT installRecordChanged();
}

void ModelFields::setSavesFolderExists(bool exists) {
    if (m_savesFolderExists == exists)
        return;
    m_savesFolderExists = exists;
    Q_EMIT savesFolderExistsChanged();
}

// Derived from m_state alone, so stateChanged() is also the signal for a change of this answer.
bool ModelFields::isGameRunning() const {
    return m_state.kind() == AppState::Kind::Starting || m_state.kind() == AppState::Kind::Playing;
}

void ModelFields::setInstallCheck(std::optional<InstallCheck> check) {
    // Stored without a comparison, so clearing an already empty check signals too.
    m_installCheck = std::move(check);
    Q_EMIT installCheckChanged();
}

} // namespace zindle

#include "moc_ModelFields.cpp"
