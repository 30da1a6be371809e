#pragma once

#include <QByteArray>
#include <QString>

// What the .xls reader program answers: its exit code, and on success the first worksheet in the data form
// of Planilha (Planilha::paraDados), with the columns 1 to `colunas` kept (0: all).
enum CodigoLeituraXls {
    XLS_LIDO = 0,
    XLS_NAO_E_PASTA = 2,     // not an .xls workbook
    XLS_SEM_PLANILHA = 3,    // no first worksheet
    XLS_GRANDE_DEMAIS = 4,   // beyond the limits of Planilha
    XLS_DANIFICADO = 5,      // a cell could not be read
};

int lerXlsParaDados(const QString &arquivo, int colunas, QByteArray &dados);
