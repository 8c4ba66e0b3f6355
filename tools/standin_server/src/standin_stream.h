#pragma once

#include "standin_fault.h"

class QTcpSocket;

namespace standin {

// Plays a Stream fault: the head, then the generated body a few pieces at a
// time as the socket drains, so a reply of any length costs the stand-in
// no memory. Stops when the client goes.
void streamGenerated(QTcpSocket* socket, const StandinFault& fault);

}  // namespace standin
