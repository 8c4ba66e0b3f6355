/*
 * Builds a spreadsheet file in memory. buildXlsx writes the XML parts as byte strings, with
 * cellRow turning each list of texts into one row, and zipStored packs the parts into an archive.
 * The zip writer fills two buffers in one pass, the file itself and its directory, and joins them
 * at the end, so the order of the writes is the file format. No state outlives a call.
 */
#include "standin_xlsx.h"

#include <QString>

namespace standin {

namespace xlsx_parts {

// CRC-32 as zip readers check it, one bit at a time: the register starts as all ones and is
// inverted at the end, so empty data gives 0.
quint32 crc32Of(const QByteArray& data) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : data) {
    // The cast keeps a byte of 0x80 or more from being sign-extended into the upper 24 bits where
    // char is signed.
    crc ^= quint8(byte);
    // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only when a 1 is shifted out.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Zip numbers are little-endian whatever the host is, hence the low byte first.
void put16(QByteArray& out, quint16 value) {
  out.append(char(value & 0xFF)).append(char(value >> 8));
}

// Low half first: 0x04034b50 comes out as the bytes 50 4b 03 04, which begin with "PK".
void put32(QByteArray& out, quint32 value) {
  put16(out, quint16(value & 0xFFFF));
  put16(out, quint16(value >> 16));
}

struct Entry {
  QByteArray name;
  QByteArray data;
};

// Stored entries (method 0), dated 1980-01-01.
QByteArray zipStored(const QList<Entry>& entries) {
  QByteArray out;
  QByteArray directory;
  for (const Entry& entry : entries) {
    const quint32 crc = crc32Of(entry.data);
    // Taken before the local header is written, because the directory must point at the header and
    // not at the data.
    const quint32 offset = quint32(out.size());
    put32(out, 0x04034b50);
    put16(out, 20);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    // A DOS date packs years since 1980, month and day as 7, 4 and 5 bits, so 0x21 is month 1, day
    // 1. Zero would be no valid date.
    put16(out, 0x21);
    put32(out, crc);
    // Compressed and uncompressed size, equal because the data is stored as it is.
    put32(out, quint32(entry.data.size()));
    put32(out, quint32(entry.data.size()));
    put16(out, quint16(entry.name.size()));
    put16(out, 0);
    out += entry.name;
    out += entry.data;

    // The directory record repeats the CRC, sizes and name of the local header; the two must
    // agree.
    put32(directory, 0x02014b50);
    put16(directory, 20);
    put16(directory, 20);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0x21);
    put32(directory, crc);
    put32(directory, quint32(entry.data.size()));
    put32(directory, quint32(entry.data.size()));
    put16(directory, quint16(entry.name.size()));
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put32(directory, 0);
    put32(directory, offset);
    directory += entry.name;
  }
  // Measured before the directory is appended, since the end record needs the position where it
  // starts.
  const quint32 directoryAt = quint32(out.size());
  out += directory;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, quint16(entries.size()));
  put16(out, quint16(entries.size()));
  put32(out, quint32(directory.size()));
  put32(out, directoryAt);
  put16(out, 0);
  return out;
}

QByteArray escaped(const QString& text) {
  return text.toHtmlEscaped().toUtf8();
}

// Row numbers start at 1. References have a single column letter, so cells past the 26th (Z) are
// left out.
QByteArray cellRow(int number, const QStringList& cells) {
  QByteArray row = "<row r=\"" + QByteArray::number(number) + "\">";
  for (int i = 0; i < cells.size() && i < 26; ++i) {
    // For example, i = 2 in row 5 gives "C5".
    const QByteArray ref = QByteArray(1, char('A' + i)) + QByteArray::number(number);
    row += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + escaped(cells.at(i)) + "</t></is></c>";
  }
  return row + "</row>";
}

}  // namespace xlsx_parts

QByteArray buildXlsx(const QStringList& header, const QList<QStringList>& rows) {
  using namespace xlsx_parts;
  const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  const QByteArray rels = "http://schemas.openxmlformats.org/package/2006/relationships";
  const QByteArray officeRels =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

  QByteArray sheet = xml + "<worksheet xmlns=\"" + main + "\"><sheetData>" + cellRow(1, header);
  // The header holds row 1, so rows.at(0) becomes row 2.
  for (int i = 0; i < rows.size(); ++i) sheet += cellRow(i + 2, rows.at(i));
  sheet += "</sheetData></worksheet>";

  QList<Entry> entries;
  entries.append(
      {"[Content_Types].xml",
       xml + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" "
             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"});
  entries.append({"_rels/.rels", xml + "<Relationships xmlns=\"" + rels +
                                     "\"><Relationship Id=\"rId1\" Type=\"" + officeRels +
                                     "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                                     "</Relationships>"});
  // The sheet's r:id must equal the Id in workbook.xml.rels, which leads to the sheet's part.
  entries.append({"xl/workbook.xml", xml + "<workbook xmlns=\"" + main + "\" xmlns:r=\"" +
                                         officeRels +
                                         "\"><sheets><sheet name=\"Produtos\" sheetId=\"1\" "
                                         "r:id=\"rId1\"/></sheets></workbook>"});
  entries.append({"xl/_rels/workbook.xml.rels",
                  xml + "<Relationships xmlns=\"" + rels + "\"><Relationship Id=\"rId1\" Type=\"" +
                      officeRels +
                      "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"});
  entries.append({"xl/worksheets/sheet1.xml", sheet});
  return zipStored(entries);
}

}  // namespace standin
