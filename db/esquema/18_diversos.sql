-- Diárias e certificados de participantes de licitações.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsDiaria, CdsPartic); só as colunas que identificam a
-- linha.

CREATE TABLE TCEMT_DIARIA (
    CODIGO               INTEGER NOT NULL,
    EMPRESA              INTEGER,
    DATA                 DATE,
    VALOR                NUMERIC(15,2),
    CONSTRAINT PK_TCEMT_DIARIA PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_LICPARTCERT (
    CODIGO               INTEGER NOT NULL,
    NUMLIC               INTEGER,
    CODIF                INTEGER,
    NUMCERTIDAO          VARCHAR(30),
    DATAEMISSAO          DATE,
    DATAVALIDADE         DATE,
    CONSTRAINT PK_TCEMT_LICPARTCERT PRIMARY KEY (CODIGO)
);
