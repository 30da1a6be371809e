#pragma once

// Workbooks written by the tests of the spreadsheet import: a zip archive of the parts given, and an .xlsx
// of rows given as text.
#include "LeitorPlanilha.h"
#include "PacoteDados.h"
#include "TabelaMemoria.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>

// The rows of a reference file as text, one "a|b|c" line a row.
inline QStringList registros(const QString &arquivo)
{
    const TabelaMemoria t = lerPacote(arquivo);
    QStringList r;
    for (int l = 0; l < t.quantidade(); ++l) {
        QStringList campos;
        for (int c = 0; c < t.quantidadeCampos(); ++c)
            campos << t.texto(l, c);
        r << campos.join(QLatin1Char('|'));
    }
    return r;
}

inline QString escapar(QString t)
{
    return t.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

inline QString nomeColuna(int coluna)
{
    return letraColuna(coluna);
}

// The extra fields of an entry: those of its local header and those of its entry in the list.
struct CamposExtras {
    QByteArray local, lista;
};

// Sets the UTF-8 flag (bit 11) of the entries of the archive whose name is past ASCII, in the list and in
// their local headers: the archive library sets it for every entry of an archive or for none.
inline bool marcarNomesUtf8(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray zip = f.readAll();
    const auto numero = [&](qsizetype pos, int bytes) {
        qsizetype n = 0;
        for (int i = bytes - 1; i >= 0; --i)
            n = (n << 8) | quint8(zip.at(pos + i));
        return n;
    };
    const auto marcar = [&](qsizetype indicadores) {
        zip[indicadores + 1] = char(zip.at(indicadores + 1) | 0x08);
    };
    const qsizetype e = zip.lastIndexOf("PK\x05\x06");
    if (e < 0)
        return false;
    for (qsizetype c = numero(e + 16, 4); zip.mid(c, 4) == "PK\x01\x02";) {
        const qsizetype n = numero(c + 28, 2);
        const QByteArray nome = zip.mid(c + 46, n);
        if (std::any_of(nome.cbegin(), nome.cend(), [](char b) { return quint8(b) > 0x7F; })) {
            marcar(c + 8);
            marcar(numero(c + 42, 4) + 6);
        }
        c += 46 + n + numero(c + 30, 2) + numero(c + 32, 2);
    }
    return f.seek(0) && f.write(zip) == zip.size();
}

// A zip archive with the parts given (name, text), deflated or stored (comprimir false: far quicker to
// write for an archive of many entries), the entries named in extras with those extra fields. A name past
// ASCII is written in UTF-8 with the flag that says so (bit 11), as programs that write workbooks write it;
// an ASCII name without the flag.
inline bool criarZip(const QString &arquivo, const QList<QPair<QString, QString>> &partes,
                     bool comprimir = true, const QHash<QString, CamposExtras> &extras = {})
{
    QuaZip zip(arquivo);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool utf8 = false;
    for (const auto &[nome, conteudo] : partes) {
        utf8 = utf8 || std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.unicode() > 0x7F; });
        QuaZipFile f(&zip);
        QuaZipNewInfo info(nome);
        info.extraLocal = extras.value(nome).local;
        info.extraGlobal = extras.value(nome).lista;
        if (!f.open(QIODevice::WriteOnly, info, nullptr, 0, comprimir ? Z_DEFLATED : 0))
            return false;
        f.write(conteudo.toUtf8());
        f.close();
        if (f.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK && (!utf8 || marcarNomesUtf8(arquivo));
}

// The parts of a .xlsx whose first sheet (named "Tabela" by the workbook, stored as sheet2.xml) holds the
// rows given, "a|b|c": "#" before a value writes it as a number, "!" as inline text, "@" as the cell's XML
// itself (with %R for its reference), anything else as a shared string; an empty value leaves no cell. The
// second sheet (sheet1.xml) must never be read.
inline QList<QPair<QString, QString>> partesXlsx(const QStringList &linhas)
{
    QStringList compartilhados;
    QString folha =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (int l = 0; l < linhas.size(); ++l) {
        folha += QStringLiteral("<row r=\"%1\">").arg(l + 1);
        const QStringList valores = linhas.at(l).split(QLatin1Char('|'));
        for (int c = 0; c < valores.size(); ++c) {
            const QString v = valores.at(c);
            const QString ref = nomeColuna(c + 1) + QString::number(l + 1);
            if (v.isEmpty())
                continue;
            if (v.startsWith(QLatin1Char('@')))
                folha += v.mid(1).replace(QLatin1String("%R"), ref);
            else if (v.startsWith(QLatin1Char('#')))
                folha += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, v.mid(1));
            else if (v.startsWith(QLatin1Char('!')))
                folha += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
                             .arg(ref, escapar(v.mid(1)));
            else {
                folha +=
                    QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(compartilhados.size());
                compartilhados << v;
            }
        }
        folha += QStringLiteral("</row>");
    }
    folha += QStringLiteral("</sheetData></worksheet>");
    QString textos = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                                    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    for (const QString &t : compartilhados)
        textos += QStringLiteral("<si><r><t>%1</t></r><rPh><t>fonética</t></rPh></si>").arg(escapar(t));
    textos += QStringLiteral("</sst>");

    return {
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types "
                                "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"Tabela\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Outra\" sheetId=\"2\" "
         "r:id=\"rId1\"/>"
         "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId7\" Type=\"worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
         "<?xml version=\"1.0\"?><worksheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData><row r=\"2\"><c r=\"B2\"><v>666</v></c></row></sheetData></worksheet>"},
        {"xl/worksheets/sheet2.xml", folha},
        {"xl/sharedStrings.xml", textos},
    };
}

// The .xlsx of partesXlsx(linhas).
inline bool criarXlsx(const QString &arquivo, const QStringList &linhas)
{
    return criarZip(arquivo, partesXlsx(linhas));
}
