/*
 * Reads one worksheet of an .xls workbook through FreeXL and hands it back as the serialized bytes
 * of a Planilha. Cells are turned into text one by one, and the outcome is told by a return code:
 * refusals for size, damage or a missing sheet leave dados untouched.
 */
#include "LeituraXls.h"

#include "ErroAplicacao.h"
#include "LeitorPlanilha.h"

#include <QFile>

#include <freexl.h>

#include <cmath>

int lerXlsParaDados(const QString &arquivo, int colunas, QByteArray &dados)
{
    const void *xls = nullptr;
    // A failed open may still leave a handle, which has to be closed here because the guard below
    // does not exist yet.
    if (freexl_open(QFile::encodeName(arquivo).constData(), &xls) != FREEXL_OK) {
        if (xls)
            freexl_close(xls);
        return XLS_NAO_E_PASTA;
    }
    // Closes the workbook on every return from here on.
    struct Fechar {
        const void *h;
        ~Fechar() { freexl_close(h); }
    } fechar{xls};

    unsigned int linhas = 0;
    unsigned short quantasColunas = 0;
    const char *nome = nullptr;
    if (freexl_select_active_worksheet(xls, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls, &linhas, &quantasColunas) != FREEXL_OK)
        return XLS_SEM_PLANILHA;
    // The declared size is checked before the loop, so an oversized sheet is refused without
    // reading its cells.
    if (linhas > unsigned(Planilha::LINHAS_MAXIMAS) || quantasColunas > Planilha::COLUNAS_MAXIMAS)
        return XLS_GRANDE_DEMAIS;

    Planilha p(colunas);
    if (freexl_get_worksheet_name(xls, 0, &nome) == FREEXL_OK && nome)
        p.definirNome(QString::fromUtf8(nome));
    try {
        for (unsigned int l = 0; l < linhas; ++l) {
            for (unsigned short c = 0; c < quantasColunas; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(xls, l, c, &v) != FREEXL_OK)
                    return XLS_DANIFICADO;
                QString texto;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    texto = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE: {
                    // A whole number is written without decimals, as a code typed as a number reads.
                    const double d = v.value.double_value;
                    // 1234.0 gives "1234" and 2.5 gives "2.5". The 1e15 bound keeps the qint64
                    // conversion in range; 1e15 itself takes the other branch and gives "1e+15".
                    texto = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15
                                ? QString::number(qint64(d))
                                : QString::number(d, 'g', 15);
                    break;
                }
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    texto = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                    break;
                // Other cell types, empty ones included, are stored as empty text.
                default:
                    break;
                }
                if (texto.size() > Planilha::TEXTO_MAXIMO_CELULA)
                    return XLS_GRANDE_DEMAIS;
                // FreeXL counts from 0 and Planilha is given positions from 1, so its cell (0, 0)
                // becomes (1, 1).
                p.definir(arquivo, int(l) + 1, int(c) + 1, texto);
            }
        }
    } catch (const ErroAplicacao &) {
        return XLS_GRANDE_DEMAIS; // past the limits of cells
    }
    dados = p.paraDados();
    return XLS_LIDO;
}
