#pragma once

// Workbooks written by the tests of the spreadsheet import: a zip archive of the parts given, and an .xlsx
// of rows given as text.
#include "LeitorPlanilha.h"
#include "PacoteDados.h"
#include "TabelaMemoria.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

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

// A zip archive with the parts given (name, text), deflated or stored (comprimir false: far quicker to
// write for an archive of many entries), the entries named in extras with those extra fields.
inline bool criarZip(const QString &arquivo, const QList<QPair<QString, QString>> &partes,
                     bool comprimir = true, const QHash<QString, CamposExtras> &extras = {})
{
    QuaZip zip(arquivo);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &[nome, conteudo] : partes) {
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
    return zip.getZipError() == UNZ_OK;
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
