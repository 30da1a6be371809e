#pragma once

// Texto de um PDF gravado pela camada de relatórios (QPdfWriter): cada trecho de texto (BT ... ET) vira uma
// linha, com os glifos traduzidos pelos mapas ToUnicode das fontes. Basta para conferir o que a página
// mostra; não é um leitor de PDF geral.

#include <QByteArray>
#include <QString>

QString textoDoPdf(const QByteArray &pdf);
