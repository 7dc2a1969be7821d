/*
 * Declares the functions that the module's exported table points to, so their signatures must fit
 * its entries.
 */
#pragma once

#include "download/NetworkModule.h"

namespace zindle::NetworkParts {

// The module's side of each entry in NetworkFunctions.
std::unique_ptr<FileTransfer> newHttpFileTransfer(QString destDir, QString fileName);
// Gives no value on failure, whereas checksumList() throws.
QCoro::Task<std::optional<qint64>> remoteSize(QUrl url, std::chrono::milliseconds timeout);
QCoro::Task<QByteArray> checksumList(QUrl url, std::chrono::milliseconds timeout);
std::optional<QByteArray> askChannel(QString name, QByteArray request);
// Null if listening fails; destroying the object closes the channel.
std::unique_ptr<QObject> listenOnChannel(QString name, std::function<void()> onShow);

} // namespace zindle::NetworkParts
