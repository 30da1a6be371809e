-- Receitas do sistema contábil que a configuração de receitas completa para o Tribunal.
-- Lido pela configuração de receitas (frame/ui, TFrmConfigReceita), que grava RECORC_DEDUCOES.COD_TCE,
-- RECTAB (validade, tipo, níveis N1 a N10 e CODRE_ORIGEM), RECEIT.NLANC_ANULA e RECDIS.TIPO_DESC_MT; lido
-- também pelos geradores de receita do APLIC.

-- Os níveis 9 e 10 da especificação da receita.
ALTER TABLE RECTAB ADD N9 VARCHAR(16), ADD N10 VARCHAR(16);

-- Plano de contas do sistema contábil (caixa e bancos dos lançamentos de receita).
CREATE TABLE DESCON (
    CONTA                VARCHAR(12) NOT NULL,
    NOME                 VARCHAR(60),
    BALCO                VARCHAR(20),
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- Fichas de receita: uma por receita e entidade; EXTRA 'S' para as extraorçamentárias. TIPO_DESC_MT é o
-- tipo de desconto do Tribunal ("05" Desconto INSS, ...).
CREATE TABLE RECDIS (
    FICHA                INTEGER NOT NULL,
    EMPRESA              INTEGER,
    CODRE                VARCHAR(16) NOT NULL,
    EXTRA                VARCHAR(1) DEFAULT 'N',
    TIPO_DESC_MT         VARCHAR(2),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

-- Deduções previstas por ficha do orçamento da receita: CODRE é a receita deduzida, CODRE_REF a receita de
-- dedução (os dois primeiros dígitos formam o prefixo das deduções, "95") e COD_TCE o código do Tribunal.
CREATE TABLE RECORC_DEDUCOES (
    FICHA                INTEGER NOT NULL,
    CODRE                VARCHAR(13) NOT NULL,
    CODRE_REF            VARCHAR(13),
    COD_TCE              VARCHAR(21),
    VALOR                NUMERIC(15,2) DEFAULT 0,
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (FICHA, CODRE)
);

-- Lançamentos de receita: arrecadações (VAREC positivo) e anulações ou descontos (VAREC negativo), que
-- apontam em NLANC_ANULA a arrecadação que anulam.
CREATE TABLE RECEIT (
    NLANC                INTEGER NOT NULL,
    FICHA                INTEGER NOT NULL,
    DTLAN                DATE NOT NULL,
    CONTA                VARCHAR(12),
    HISTO                VARCHAR(120),
    VAREC                NUMERIC(15,2) DEFAULT 0 NOT NULL,
    NLANC_ANULA          INTEGER,
    FICHADEDUZ           INTEGER,
    CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);

CREATE INDEX IDX_RECEIT_FICHA ON RECEIT (FICHA);
