// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PdfDocument.h"

#include <QList>

// The cross-reference table is computed from the real object offsets, so strict readers
// accept it too.
QByteArray pdfShowing(const QByteArray &word)
{
    const QByteArray stream = "BT /F1 24 Tf 20 100 Td (" + word + ") Tj ET";
    // An object's number is its position in this list counted from 1, so references such as 4 0 R
    // depend on the order.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
            "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    // Entry 0 heads the free list, so five objects give a count of 6.
    QByteArray xref =
        "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int i = 0; i < objects.size(); ++i) {
        // The size is the object's byte offset only while the object is not yet appended. Object 1
        // follows the 9-byte header, so its entry starts 0000000009; each entry is exactly 20
        // bytes long.
        xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The table is appended next, so its xref keyword begins at this offset.
    const qsizetype xrefOffset = pdf.size();
    pdf += xref + "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return pdf;
}
