-- Linhas para que os anexos XVI a XXII, XXVI a XXVIII, o termo de verificação de saldo (XXXX) e o
-- comparativo bimestral da receita (XXXI) de janeiro de 2017 da instalação de demonstração tenham conteúdo
-- (consolidado). Os bens, as contas e a receita são os da prefeitura que outros arquivos já trazem; aqui só
-- se completam as colunas que esses anexos leem. A licitação homologada, o contrato, o aditamento, o convênio
-- e o seu aditamento são da câmara (entidade 2), para não mudar os arquivos da carga da prefeitura; o
-- duodécimo que a câmara recebeu em janeiro passa a apontar o convênio (anexo XXII).
-- Lido pela instalação de demonstração do run.sh e pelos testes (banco modelo).

UPDATE PUBLICLIC SET TIPOPUBL = 'DIÁRIO OFICIAL DO ESTADO' WHERE TIPOPUBL IS NULL;

INSERT INTO CADLIC (NUMLIC, EMPRESA, LICIT, PROCLIC, NUMPRO, DATAE, DTADJ, DTHOM, DISCR)
VALUES (8601, 2, 'Convite', '000022017', 2, '2017-01-05', '2017-01-24', '2017-01-25',
        'Aquisição de material de limpeza para a câmara');
INSERT INTO PUBLICLIC (CODIGO, NUMLIC, DTPUB, HORPUB, TIPOPUBL) VALUES (8601, 8601, '2017-01-06', '08:00', 'MURAL DA CÂMARA');
INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, SUBEM, QUAN1, VAUN1) VALUES ('001.001.001', 8601, 1, 1, 10, 12.5);
INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, SUBEM, QUAN1, VAUN1) VALUES ('001.001.002', 8601, 1, 1, 4, 30);

INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, DTASSI, CODIF, OBJETO, VALCON, VIGENI, VIGENF)
VALUES (8601, 2017, 2, '2017-01-26', 1, 'Fornecimento de material de limpeza', 245.00, '2017-01-26', '2017-12-31');
INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR)
VALUES (8601, '01', '2017-01-30', 'Acréscimo de 25% no quantitativo', 61.25);

INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, CODIF, CODIF_CONC, DATA, ESPECIF, NOME, VALOR, TIPOPRES, DTVENC)
VALUES (8601, '001/2017', 2017, 2, 8101, 8101, '2017-01-09', 'Repasse para a escola do legislativo',
        'EDUCAÇÃO', 45000.00, '01 - 30 dias após o término', '2017-12-31');
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR)
VALUES (8601, '01', '2017-01-31', 'Prorrogação do prazo de vigência', 0);
UPDATE RECEIT SET CONVENIO = 8601 WHERE NLANC = 8101;

UPDATE DESCON SET RECUR = 'CONTA ' || CONTA WHERE RECUR IS NULL;

UPDATE PT_CADPAT SET CODIGO_SET_ATU_PAT = CODIGO_SET_PAT WHERE CODIGO_SET_ATU_PAT IS NULL;
UPDATE PT_CADPAT SET PROCLIC_PAT = '000012017' WHERE CODIGO_PAT IN (6701, 6702) AND PROCLIC_PAT IS NULL;
UPDATE PT_CADPATD SET EMPRESA_DES = 1 WHERE EMPRESA_DES IS NULL;
UPDATE PT_CADBAI SET DESCRICAO_BAI = 'INSERVÍVEL' WHERE CODIGO_BAI = 1 AND DESCRICAO_BAI IS NULL;
UPDATE PT_CADBAI SET DESCRICAO_BAI = 'ALIENAÇÃO' WHERE CODIGO_BAI = 2 AND DESCRICAO_BAI IS NULL;
UPDATE PT_CADBAI SET DESCRICAO_BAI = 'EXTRAVIO' WHERE DESCRICAO_BAI IS NULL;

COMMIT;
