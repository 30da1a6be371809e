#include "Noticias.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmNoticias::TFrmNoticias(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmNoticias"));
    // As a window of its own it is freed when it closes. In the main window's work area the window turns this
    // off and frees the work area itself, once its close is accepted; in a plain QMdiArea its frame, freed on
    // close, takes it along.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ultimas Alterações"));

    LabTitulo = new QLabel(QStringLiteral("Ultimas Alterações"), this);
    LabTitulo->setObjectName(QStringLiteral("LabTitulo"));
    LabTitulo->setAlignment(Qt::AlignCenter);
    LabTitulo->setAutoFillBackground(true);
    LabTitulo->setMargin(8);
    QFont f = LabTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    LabTitulo->setFont(f);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setPlainText(textoNoticias());

    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        // In the work area the child window closes with it.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabTitulo);
    layout->addWidget(Memo, 1);
    layout->addLayout(rodape);
}

QString TFrmNoticias::textoNoticias()
{
    return QStringLiteral("Versão 8.0.0.192 - 02/01/2017\n"
                          "=> Geração das cargas do APLIC no leiaute de 2017.\n"
                          "=> Conferência das tabelas do TCE-MT (VERSAO.XML 800192).\n"
                          "=> Lista de arquivos gerados com o MD5 de cada um (HASH_ARQUIVOS_XMLS.TXT).\n"
                          "\n"
                          "Versão 8.0.0.180 - 01/11/2016\n"
                          "=> Importação das planilhas de tabelas do TCE-MT.\n"
                          "=> Geração dos arquivos do portal da LRF por bimestre.\n");
}
