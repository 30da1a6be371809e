/*
 * Checks a typed NF-e access key and shows the verdict in blue or red. The button passes the text
 * as typed to ValidarChaveNFe, and a change in the text clears the verdict, so an old answer does
 * not stand beside a new key.
 */
#include "UValidaChaveNFe.h"

#include "Funcoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmValidaChaveNFe::TFrmValidaChaveNFe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmValidaChaveNFe"));
    setWindowTitle(QStringLiteral("Validar Chave da NF-e"));
    setModal(true);

    EditChave = new QLineEdit(this);
    EditChave->setObjectName(QStringLiteral("EditChave"));
    // An NF-e key has 44 digits. The limit also cuts pasted text: a key in groups of four with 10
    // spaces has 54 characters and loses the last 10.
    EditChave->setMaxLength(44);
    // Room for the 44 digits plus two more for the field's margins.
    EditChave->setMinimumWidth(EditChave->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 46);
    BtnConfirma = new QPushButton(QStringLiteral("Validar"), this);
    BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    // The tool's main button: Enter after the key validates it.
    BtnConfirma->setDefault(true);
    LabResposta = new QLabel(QStringLiteral("..."), this);
    LabResposta->setObjectName(QStringLiteral("LabResposta"));
    QFont fonte = LabResposta->font();
    fonte.setBold(true);
    LabResposta->setFont(fonte);
    BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // A focused auto-default button takes over as the dialog's default; without this, Enter on
    // "Fechar" would close instead of validating.
    BtnFechar->setAutoDefault(false);

    auto *linha = new QHBoxLayout;
    linha->addWidget(EditChave, 1);
    linha->addWidget(BtnConfirma);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BtnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(linha);
    layout->addWidget(LabResposta);
    layout->addLayout(rodape);

    connect(BtnConfirma, &QPushButton::clicked, this, &TFrmValidaChaveNFe::BtnConfirmaClick);
    connect(EditChave, &QLineEdit::textChanged, this, &TFrmValidaChaveNFe::EditChaveChange);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmValidaChaveNFe::BtnFecharClick);
}

void TFrmValidaChaveNFe::BtnConfirmaClick()
{
    const bool valida = ValidarChaveNFe(EditChave->text());
    LabResposta->setStyleSheet(valida ? QStringLiteral("color: blue;") : QStringLiteral("color: red;"));
    LabResposta->setText(valida ? QStringLiteral("Chave Validada com Sucesso!") : QStringLiteral("Chave Inválida!"));
}

void TFrmValidaChaveNFe::EditChaveChange()
{
    LabResposta->clear();
}

void TFrmValidaChaveNFe::BtnFecharClick()
{
    close();
}
