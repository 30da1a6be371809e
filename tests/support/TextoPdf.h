#pragma once

// Texto de um PDF gravado pela camada de relatórios (QPdfWriter): cada trecho de texto (BT ... ET) vira uma
// linha, com os glifos traduzidos pelos mapas ToUnicode das fontes. Basta para conferir o que a página
// mostra; não é um leitor de PDF geral.

#include <QByteArray>
#include <QLineF>
#include <QList>
#include <QString>

QString textoDoPdf(const QByteArray &pdf);

// Um traço reto que uma página desenha (m ... l ... S: as regras do texto, não as bordas das tabelas, que o
// QPdfWriter pinta como retângulos), em milímetros a partir do canto de cima, à esquerda, da página.
struct TracoPdf {
    int pagina = 0; // a partir de 1
    QLineF mm;
};

// Os traços de todas as páginas, na ordem das páginas e do desenho.
QList<TracoPdf> tracosDoPdf(const QByteArray &pdf);
