-- Leis e receitas lidas pelos geradores das leis (LEI.XML, LEI_ALTERADA.XML) e pelas conferências de
-- receita do APLIC (aplic/engine, ReceitasAplic): a TCEMT_LEI já tem todas as colunas que eles leem
-- (11_leis_conselhos.sql); RECTAB, RECDIS, RECEIT, DESCON e RECORC_DEDUCOES também (03_receitas.sql,
-- 20_configuracao.sql).

-- Receita de cada ficha do orçamento da receita: a conferência das deduções nomeia a receita da ficha
-- cuja dedução está sem o código do Tribunal.
ALTER TABLE RECORC ADD CODRE VARCHAR(16);

-- As leis são lidas por entidade e mês de aprovação ou de cadastro.
CREATE INDEX IDX_TCEMT_LEI_EMPRESA ON TCEMT_LEI (EMPRESA);
