// leitor-xls <arquivo> <colunas>: reads the first worksheet of an .xls workbook and writes it to the
// standard output in the data form of Planilha, ending with 0; or ends with the code of LeituraXls.h. The
// program reads workbooks in this separate process, under the limits it sets, so that a damaged file can
// at worst end this one.
#include "LeituraXls.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3)
        return XLS_NAO_E_PASTA;
    bool ok = false;
    const int colunas = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || colunas < 0)
        return XLS_NAO_E_PASTA;
    QByteArray dados;
    const int codigo = lerXlsParaDados(QString::fromLocal8Bit(argv[1]), colunas, dados);
    if (codigo != XLS_LIDO)
        return codigo;
    if (std::fwrite(dados.constData(), 1, size_t(dados.size()), stdout) != size_t(dados.size()) ||
        std::fflush(stdout) != 0)
        return XLS_DANIFICADO;
    return XLS_LIDO;
}
