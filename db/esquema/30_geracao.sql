-- Tabelas do sistema contábil que as verificações anteriores à geração do APLIC leem: o diário no plano
-- do Tribunal, empenhos e fichas da despesa, orçamento da despesa e da receita, fontes de recurso das
-- fichas e das contas bancárias, ordens de pagamento e seu rateio entre empenhos.
-- Lido pela preparação da geração (aplic/engine, ExecucaoCarga) e pelos geradores do APLIC. As fichas da
-- despesa (DESDIS) e os empenhos (DESPES) vêm de 40_ajustes.sql; as colunas que a preparação lê deles são
-- acrescentadas em 60_geracao.sql.

-- Diário contábil no plano de contas do Tribunal; IE é o tipo de lançamento (1 = abertura).
CREATE TABLE CONDIA_TCE (
    SEQUENCIA            INTEGER NOT NULL,
    UG                   INTEGER,
    DATAE                DATE,
    EVENTO               VARCHAR(20),
    BALCO                VARCHAR(20),
    IE                   VARCHAR(2),
    DEBIT                NUMERIC(15,2) DEFAULT 0,
    CREDI                NUMERIC(15,2) DEFAULT 0,
    HISTO                VARCHAR(255),
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA)
);

-- Fichas da despesa e da receita no módulo Orçamento, com a fonte de recurso prevista.
CREATE TABLE DESORC (
    FICHA                INTEGER NOT NULL,
    EMPRESA              INTEGER,
    FONINDUSO            VARCHAR(1),
    FONGRUPO             VARCHAR(1),
    FONCODIGO            VARCHAR(3),
    FONRO                VARCHAR(6),
    CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);

CREATE TABLE RECORC (
    FICHA                INTEGER NOT NULL,
    EMPRESA              INTEGER,
    FONINDUSO            VARCHAR(1),
    FONGRUPO             VARCHAR(1),
    FONCODIGO            VARCHAR(3),
    FONRO                VARCHAR(6),
    CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);

-- Fonte de recurso das fichas de receita da execução.
ALTER TABLE RECDIS ADD FICHA_EXTRA INTEGER, ADD FONINDUSO VARCHAR(1), ADD FONGRUPO VARCHAR(1),
    ADD FONCODIGO VARCHAR(3), ADD FONRO VARCHAR(6);

-- Conta corrente (número da conta no banco) das contas do plano e a fonte de recurso de cada conta bancária.
ALTER TABLE DESCON ADD CONTAC VARCHAR(20);

CREATE TABLE DESCON_DETALHE (
    CONTA                VARCHAR(12) NOT NULL,
    EMPRESA              INTEGER NOT NULL,
    FONINDUSO            VARCHAR(1),
    FONGRUPO             VARCHAR(1),
    FONCODIGO            VARCHAR(3),
    FONRO                VARCHAR(6),
    CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTA, EMPRESA)
);

-- Ordens de pagamento (COMP 'S' quando compensadas) e seu rateio entre os empenhos pagos.
CREATE TABLE ORDPAG (
    ORDPG                INTEGER NOT NULL,
    EMPRESA              INTEGER,
    DTPAG                DATE,
    COMP                 VARCHAR(1),
    VALOR                NUMERIC(15,2) DEFAULT 0,
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

CREATE TABLE RATEIO_PAGAMENTO (
    ID                   INTEGER NOT NULL,
    ORDPG                INTEGER NOT NULL,
    PKEMP                INTEGER,
    VALOR                NUMERIC(15,2) DEFAULT 0,
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);
